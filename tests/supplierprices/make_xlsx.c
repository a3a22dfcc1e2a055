/* Writes a one-sheet .xlsx for the supplier price tests, apart from the test program (the
 * workbook writer's zip code and the reader's share symbol names):
 *   supplierprices_xlsx out.xlsx spec.txt
 * spec.txt: the sheet name on the first line, then one line per row, cells separated by tabs:
 * "n:<number>" a number, "s:<text>" a text, an empty cell nothing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xlsxwriter.h>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    FILE* f = fopen(argv[2], "r");
    if (!f) return 3;
    static char line[65536];
    if (!fgets(line, sizeof line, f)) return 4;
    line[strcspn(line, "\r\n")] = 0;
    lxw_workbook* wb = workbook_new(argv[1]);
    lxw_worksheet* ws = workbook_add_worksheet(wb, line);
    lxw_row_t r = 0;
    while (fgets(line, sizeof line, f)) {
        line[strcspn(line, "\r\n")] = 0;
        lxw_col_t c = 0;
        char* p = line;
        for (;;) {
            char* tab = strchr(p, '\t');
            if (tab) *tab = 0;
            if (strncmp(p, "n:", 2) == 0) worksheet_write_number(ws, r, c, strtod(p + 2, NULL), NULL);
            else if (strncmp(p, "s:", 2) == 0) worksheet_write_string(ws, r, c, p + 2, NULL);
            if (!tab) break;
            p = tab + 1;
            ++c;
        }
        ++r;
    }
    fclose(f);
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 5;
}
