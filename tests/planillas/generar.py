#!/usr/bin/python3
"""Writes the spreadsheet fixtures of the import tests with independent spreadsheet writers:
openpyxl and XlsxWriter (.xlsx), xlwt (.xls) and LibreOffice Calc headless (.xls and .xlsx,
a supplier's CSV opened in the Spanish (Argentina) locale, workbooks saved with a password, and one
whose emptied text cells are empty texts).
Run it from any folder with Debian's python3-openpyxl, python3-xlsxwriter, python3-xlwt,
libreoffice-calc-nogui and python3-uno installed; the files are written beside this script and
kept in the repository, so the tests need none of these writers.

    /usr/bin/python3 tests/planillas/generar.py
"""
import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

if sys.argv[1:] != ["vacios"]:  # "vacios" needs LibreOffice alone
    import openpyxl
    import xlsxwriter
    import xlwt

AQUI = os.path.dirname(os.path.abspath(__file__))

# A supplier's price list: supplier code, price, as a supplier's file holds them. Texts stay
# texts ("12.50" is what a firm's spreadsheet keeps of a CSV written with a decimal point).
LISTA = [
    ("L-01", "12.50"),     # text with a decimal point: 12,50
    ("L-02", "0.5"),       # 0,50
    ("L-03", "1.234"),     # thousands point: 1.234,00
    ("L-04", "1.234,50"),  # the Argentine form
    ("L-05", "987,65"),
    ("L-06", " 150 "),
    ("L-07", 99.99),       # a number
    ("L-08", -5),          # negative: refused, the row named
    ("00123", 10),         # a code with leading zeros
    ("Ñandú-1", 7.25),     # accents and Ñ in the code
    ("ZZ-99", 1),          # no product has it: a difference
]

# A framework agreement: supplier code, internal code, currency, price, agreement price, surcharge.
# Row 6 is empty: the reading ends there and rows 7 and 8 are left (the window names them).
ACUERDO = [
    ("ab-1", None, None, "12.50", "11.25", 0),
    ("100", None, "USD", "1.234,50", 1100, "2.5"),
    ("ab-10", None, None, -5, 4, 0),
    (None, "P5", None, 20, 18.5, 0),
    None,
    ("X5", None, None, 30, 28, 0),
    ("ab-1", None, None, 40, 38, 0),
]

# A sales order sheet: product code, quantity, discount.
PEDIDO = [
    ("AB12", 2, 0),
    ("AB13", "3", "10"),
    ("AB14", 1.5, "2.5"),
    (None, None, None),   # an empty row ends the order
    ("AB15", 4, None),
]


def lista_filas():
    return [("Codigo", "Precio")] + LISTA


def acuerdo_filas():
    return [("CodProv", "CodInt", "Moneda", "Precio", "PrecioAcuerdo", "Recargo")] + ACUERDO


def pedido_filas():
    return [("Codigo", "Cantidad", "Descuento")] + [None if f == (None, None, None) else f for f in PEDIDO]


def portada(ws_write, merge):
    """A cover sheet with a merged heading, so that the data is on a later sheet."""
    merge("LISTA DE PRECIOS - DISTRIBUIDORA ÑANDÚ S.R.L.")


def openpyxl_libro(ruta, hojas):
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for nombre, filas in hojas:
        ws = wb.create_sheet(nombre)
        if nombre == "Portada":
            ws.merge_cells("A1:D1")
            ws["A1"] = "LISTA DE PRECIOS - DISTRIBUIDORA ÑANDÚ S.R.L."
            ws["A2"] = datetime.date(2026, 3, 15)
            ws["A2"].number_format = "DD/MM/YYYY"
            continue
        for r, fila in enumerate(filas, start=1):
            if fila is None:
                continue
            for c, v in enumerate(fila, start=1):
                if v is not None:
                    ws.cell(row=r, column=c, value=v)
    wb.save(ruta)


def xlsxwriter_libro(ruta, hojas):
    wb = xlsxwriter.Workbook(ruta)
    fecha = wb.add_format({"num_format": "dd/mm/yyyy"})
    for nombre, filas in hojas:
        ws = wb.add_worksheet(nombre)
        if nombre == "Portada":
            ws.merge_range("A1:D1", "LISTA DE PRECIOS - DISTRIBUIDORA ÑANDÚ S.R.L.")
            ws.write_datetime(1, 0, datetime.datetime(2026, 3, 15), fecha)
            continue
        for r, fila in enumerate(filas):
            if fila is None:
                continue
            for c, v in enumerate(fila):
                if v is None:
                    continue
                if isinstance(v, str):
                    ws.write_string(r, c, v)
                else:
                    ws.write_number(r, c, v)
    wb.close()


def xlwt_libro(ruta, hojas):
    wb = xlwt.Workbook(encoding="utf-8")
    fecha = xlwt.easyxf(num_format_str="DD/MM/YYYY")
    for nombre, filas in hojas:
        ws = wb.add_sheet(nombre)
        if nombre == "Portada":
            ws.write_merge(0, 0, 0, 3, "LISTA DE PRECIOS - DISTRIBUIDORA ÑANDÚ S.R.L.")
            ws.write(1, 0, datetime.date(2026, 3, 15), fecha)
            continue
        for r, fila in enumerate(filas):
            if fila is None:
                continue
            for c, v in enumerate(fila):
                if v is not None:
                    ws.write(r, c, v)
    wb.save(ruta)


def soffice(perfil, *args):
    subprocess.run(["soffice", "-env:UserInstallation=file://" + perfil, "--headless", "--norestore", *args],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def libreoffice_desde_csv(perfil, tmp, base, filas):
    """The list as a firm gets it: a CSV opened in the Spanish (Argentina) locale (LCID 11274,
    column A as text) and saved; LibreOffice keeps "12.50" and "0.5" as texts there."""
    ruta_csv = os.path.join(tmp, base + ".csv")
    with open(ruta_csv, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, delimiter=";")
        for fila in filas:
            w.writerow(["" if v is None else v for v in (fila or [])])
    columnas = "/".join("%d/%d" % (i + 1, 2 if i == 0 else 1) for i in range(len(filas[0])))
    filtro = "CSV:59,34,76,1,%s,11274" % columnas
    for ext, nombre in (("xlsx", "Calc MS Excel 2007 XML"), ("xls", "MS Excel 97")):
        soffice(perfil, "--infilter=" + filtro, "--convert-to", "%s:%s" % (ext, nombre), "--outdir", tmp, ruta_csv)
        shutil.copy(os.path.join(tmp, base + "." + ext), os.path.join(AQUI, base + "_libreoffice." + ext))


UNO_SCRIPT = r'''
import sys, uno
from com.sun.star.beans import PropertyValue, NamedValue
def prop(n, v):
    p = PropertyValue(); p.Name = n; p.Value = v; return p
ctx = uno.getComponentContext()
resolver = ctx.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", ctx)
for _ in range(100):
    try:
        remote = resolver.resolve("uno:socket,host=localhost,port=%(port)d;urp;StarOffice.ComponentContext")
        break
    except Exception:
        import time; time.sleep(0.2)
desktop = remote.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", remote)
doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
hoja = doc.Sheets.getByIndex(0)
hoja.Name = "Lista"
for r, (cod, precio) in enumerate([("Codigo", "Precio"), ("ab-1", 12.5), ("100", 30)]):
    hoja.getCellByPosition(0, r).setString(cod)
    c = hoja.getCellByPosition(1, r)
    c.setString(precio) if isinstance(precio, str) else c.setValue(precio)
# A formula: its stored result is what a reader gets.
hoja.getCellByPosition(0, 3).setString("ab-10")
hoja.getCellByPosition(1, 3).setFormula("=B3*2")
for ruta, filtro, clave in %(salidas)r:
    args = [prop("FilterName", filtro), prop("Overwrite", True)]
    if clave and filtro == "MS Excel 97":
        args.append(prop("Password", clave))
    elif clave:
        # The OOXML filter encrypts the package (ECMA-376 standard encryption) with the password
        # handed over as encryption data.
        datos = (NamedValue("OOXPassword", clave), NamedValue("CryptoType", "Standard"))
        args.append(PropertyValue("EncryptionData", 0, uno.Any("[]com.sun.star.beans.NamedValue", datos), 0))
    uno.invoke(doc, "storeToURL", (uno.systemPathToFileUrl(ruta), uno.Any("[]com.sun.star.beans.PropertyValue", tuple(args))))
doc.close(True)
try:
    desktop.terminate()
except Exception:
    pass
'''


def libreoffice_uno(perfil, tmp):
    """Workbooks saved by LibreOffice through its own API: with a password (.xls and .xlsx) and
    without one, a formula among the prices."""
    port = 2002 + os.getpid() % 1000
    salidas = [
        (os.path.join(AQUI, "protegido_libreoffice.xls"), "MS Excel 97", "clave"),
        (os.path.join(AQUI, "protegido_libreoffice.xlsx"), "Calc MS Excel 2007 XML", "clave"),
        (os.path.join(AQUI, "formula_libreoffice.xls"), "MS Excel 97", ""),
        (os.path.join(AQUI, "formula_libreoffice.xlsx"), "Calc MS Excel 2007 XML", ""),
    ]
    oficina = subprocess.Popen(["soffice", "-env:UserInstallation=file://" + perfil, "--headless", "--norestore",
                                "--invisible", "--accept=socket,host=localhost,port=%d;urp;" % port],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        script = os.path.join(tmp, "uno_guardar.py")
        with open(script, "w") as f:
            f.write(UNO_SCRIPT % {"port": port, "salidas": salidas})
        subprocess.run(["/usr/bin/python3", script], check=True, timeout=120)
    finally:
        try:
            oficina.wait(timeout=20)
        except subprocess.TimeoutExpired:
            oficina.kill()


FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Acuerdo">%s</table:table></office:spreadsheet></office:body>
</office:document>
"""


def libreoffice_textos_vacios(perfil, tmp):
    """The agreement as LibreOffice saves a sheet whose text cells were emptied: each of them an
    empty text (not a blank cell) in the workbook's shared texts; a second sheet of 1500 texts."""
    filas = []
    for fila in acuerdo_filas():
        celdas = []
        for v in fila or []:
            if isinstance(v, (int, float)):
                celdas.append('<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p>'
                              '</table:table-cell>' % (v, v))
            else:
                celdas.append('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
                              % ("" if v is None else v))
        filas.append("<table:table-row>%s</table:table-row>" % "".join(celdas))
    # A second sheet of many texts, so that the shared texts run over several records, with an
    # emptied cell every 100 rows.
    lista = []
    for i in range(1, 1501):
        texto = "" if i % 100 == 0 else "Código-%04d ñandú" % i
        lista.append('<table:table-row><table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
                     '<table:table-cell office:value-type="float" office:value="%d"><text:p>%d</text:p></table:table-cell>'
                     '</table:table-row>' % (texto, i, i))
    # The agreement alone is a small workbook, the two sheets a large one (their compound files
    # keep the workbook in a small stream and in full sectors).
    for base, hojas in (("acuerdo_vacios", "".join(filas)),
                        ("lista_vacios", "".join(filas) + '</table:table><table:table table:name="Lista">' + "".join(lista))):
        ruta = os.path.join(tmp, base + ".fods")
        with open(ruta, "w", encoding="utf-8") as f:
            f.write(FODS % hojas)
        soffice(perfil, "--convert-to", "xls:MS Excel 97", "--outdir", tmp, ruta)
        shutil.copy(os.path.join(tmp, base + ".xls"), os.path.join(AQUI, base + "_libreoffice.xls"))


def dañados():
    """A truncated workbook (the first half of a real one) and a CSV text renamed to .xls."""
    with open(os.path.join(AQUI, "lista_openpyxl.xlsx"), "rb") as f:
        datos = f.read()
    with open(os.path.join(AQUI, "truncado.xlsx"), "wb") as f:
        f.write(datos[: len(datos) // 2])
    with open(os.path.join(AQUI, "texto_renombrado.xls"), "w", encoding="utf-8") as f:
        f.write("Codigo;Precio\nL-01;12.50\n")
    # A real .xlsx whose name says .xls: read by its content.
    shutil.copy(os.path.join(AQUI, "lista_xlsxwriter.xlsx"), os.path.join(AQUI, "xlsx_renombrado.xls"))


def main():
    lista = [("Portada", None), ("Lista de precios", lista_filas())]
    openpyxl_libro(os.path.join(AQUI, "lista_openpyxl.xlsx"), lista)
    xlsxwriter_libro(os.path.join(AQUI, "lista_xlsxwriter.xlsx"), lista)
    xlwt_libro(os.path.join(AQUI, "lista_xlwt.xls"), lista)
    acuerdo = [("Acuerdo", acuerdo_filas())]
    openpyxl_libro(os.path.join(AQUI, "acuerdo_openpyxl.xlsx"), acuerdo)
    xlwt_libro(os.path.join(AQUI, "acuerdo_xlwt.xls"), acuerdo)
    pedido = [("Pedido", pedido_filas())]
    openpyxl_libro(os.path.join(AQUI, "pedido_openpyxl.xlsx"), pedido)
    xlwt_libro(os.path.join(AQUI, "pedido_xlwt.xls"), pedido)
    with tempfile.TemporaryDirectory() as tmp:
        perfil = os.path.join(tmp, "perfil")
        libreoffice_desde_csv(perfil, tmp, "lista", lista_filas())
        libreoffice_desde_csv(perfil, tmp, "acuerdo", acuerdo_filas())
        libreoffice_uno(perfil, tmp)
        libreoffice_textos_vacios(perfil, tmp)
    dañados()


if __name__ == "__main__":
    if sys.argv[1:] == ["vacios"]:  # only the workbook of emptied text cells
        with tempfile.TemporaryDirectory() as tmp:
            libreoffice_textos_vacios(os.path.join(tmp, "perfil"), tmp)
    else:
        main()
