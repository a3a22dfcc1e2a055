/* Writes a count workbook for the tests: escribe_conteo LIBRO.xlsx HOJA, then one line per row
 * on standard input, two cells separated by a tab, each "s:text", "n:number" or empty.
 * A program of its own: libxlsxwriter and the program's zip reader share symbol names. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xlsxwriter.h>

static void celda(lxw_worksheet* s, int fila, int col, char* v)
{
    if (strncmp(v, "s:", 2) == 0) worksheet_write_string(s, fila, col, v + 2, NULL);
    else if (strncmp(v, "n:", 2) == 0) worksheet_write_number(s, fila, col, atof(v + 2), NULL);
}

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    lxw_workbook* wb = workbook_new(argv[1]);
    lxw_worksheet* s = workbook_add_worksheet(wb, argv[2]);
    char linea[512];
    int fila = 0;
    while (fgets(linea, sizeof linea, stdin)) {
        linea[strcspn(linea, "\r\n")] = 0;
        char* tab = strchr(linea, '\t');
        if (tab) {
            *tab = 0;
            celda(s, fila, 1, tab + 1);
        }
        celda(s, fila, 0, linea);
        ++fila;
    }
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}
