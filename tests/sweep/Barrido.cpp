#include "Barrido.h"

#include "TestDb.h"
#include "core/Currency.h"
#include "core/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace qvsweep {

namespace {

QStringList& registro()
{
    static QStringList r;
    return r;
}

// A place in the text: [inicio, fin) of the value.
struct Lugar {
    int inicio = -1;
    int fin = -1;
};

// The element `nombre` number `n` (from 0) inside [desde, hasta): the span from its "<" to the end
// of its closing tag (or of "/>").
bool elemento(const QString& xml, const QString& nombre, int n, int desde, int hasta, int& ini, int& fin)
{
    const QRegularExpression abre(QStringLiteral("<%1(?=[\\s/>])").arg(QRegularExpression::escape(nombre)));
    int pos = desde;
    for (int k = 0;; ++k) {
        const QRegularExpressionMatch m = abre.match(xml, pos);
        if (!m.hasMatch() || m.capturedStart() >= hasta) return false;
        const int cierraTag = xml.indexOf(QLatin1Char('>'), m.capturedEnd());
        if (cierraTag < 0 || cierraTag >= hasta) return false;
        int finElem;
        if (xml.at(cierraTag - 1) == QLatin1Char('/')) {
            finElem = cierraTag + 1;
        } else {
            const QString cierre = QStringLiteral("</%1>").arg(nombre);
            // A section holds text, not tags: its own closing tag lies past it.
            int busca = cierraTag + 1;
            if (xml.mid(busca, 9) == QLatin1String("<![CDATA[")) {
                const int finSeccion = xml.indexOf(QLatin1String("]]>"), busca);
                if (finSeccion >= 0) busca = finSeccion + 3;
            }
            const int c = xml.indexOf(cierre, busca);
            if (c < 0 || c + cierre.size() > hasta) return false;
            finElem = c + cierre.size();
        }
        if (k == n) {
            ini = m.capturedStart();
            fin = finElem;
            return true;
        }
        pos = finElem;
    }
}

Lugar lugar(const QString& xml, const QString& ruta)
{
    static const QRegularExpression paso(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\[(\\d+)\\])?$"));
    const QStringList pasos = ruta.split(QLatin1Char('/'));
    int desde = 0, hasta = int(xml.size());
    for (int i = 0; i + 1 < pasos.size(); ++i) {
        const QRegularExpressionMatch m = paso.match(pasos[i]);
        if (!m.hasMatch()) return {};
        int ini, fin;
        if (!elemento(xml, m.captured(1), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt(), desde, hasta, ini, fin))
            return {};
        desde = ini;
        hasta = fin;
    }
    const QString dato = pasos.constLast();
    // An attribute of the element in hand (its opening tag)...
    if (desde > 0 || pasos.size() > 1) {
        const int finTag = xml.indexOf(QLatin1Char('>'), desde);
        const QRegularExpression atributo(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(QRegularExpression::escape(dato)));
        const QRegularExpressionMatch a = atributo.match(xml, desde);
        if (a.hasMatch() && a.capturedEnd() <= finTag + 1) return {int(a.capturedStart(1)), int(a.capturedEnd(1))};
    }
    // ...else a child element's text, a CDATA section's when it holds one.
    int ini, fin;
    const int dentro = pasos.size() > 1 ? xml.indexOf(QLatin1Char('>'), desde) + 1 : desde;
    if (!elemento(xml, dato, 0, dentro, hasta, ini, fin)) return {};
    int v = xml.indexOf(QLatin1Char('>'), ini) + 1;
    int w = fin - int(dato.size()) - 3;
    if (xml.mid(v, 9) == QLatin1String("<![CDATA[") && xml.mid(w - 3, 3) == QLatin1String("]]>")) {
        v += 9;
        w -= 3;
    }
    return {v, w};
}

bool esId(const qv::Recordset& rs)
{
    return rs.RecordCount() > 0 && rs.fieldCount() > 0 && rs.at(0, 0).toLongLong() > 0;
}

QList<long long> cuentas(const QStringList& tablas)
{
    QList<long long> r;
    for (const QString& t : tablas)
        r << qvtest::TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLongLong();
    return r;
}

QString texto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) return v.toString();
    if (v.metaType() == QMetaType::fromType<qv::Currency>()) return QString::number(v.value<qv::Currency>().toDouble(), 'f', 4);
    return QString::number(v.toDouble(), 'f', 4);
}

// The argument with its amount replaced by what `cambio` makes of its text.
bool cambiar(QVariantList& args, const Importe& im, const std::function<QString(const QString&)>& cambio)
{
    if (im.argumento < 0 || im.argumento >= args.size()) return false;
    QVariant& a = args[im.argumento];
    if (im.ruta.isEmpty()) {
        const QString nuevo = cambio(texto(a));
        const double v = QString(nuevo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        if (a.typeId() == QMetaType::QString) a = nuevo;
        else if (a.metaType() == QMetaType::fromType<qv::Currency>()) a = QVariant::fromValue(qv::Currency::fromDouble(v));
        else a = v;
        return true;
    }
    const QString xml = a.toString();
    const QString viejo = valorEn(xml, im.ruta);
    if (viejo.isNull()) return false;
    a = conValor(xml, im.ruta, cambio(viejo));
    return true;
}

double numero(const QString& t)
{
    QString s = t.trimmed();
    if (s.contains(QLatin1Char(','))) s = s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

QString conEstilo(const QString& original, double v)
{
    const int punto = original.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    const int decimales = qMax(2, punto < 0 ? 0 : int(original.size()) - punto - 1);
    QString r = QString::number(v, 'f', decimales);
    if (original.contains(QLatin1Char(','))) r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

} // namespace

QString valorEn(const QString& xml, const QString& ruta)
{
    const Lugar l = lugar(xml, ruta);
    if (l.inicio < 0) return QString();
    return xml.mid(l.inicio, l.fin - l.inicio);
}

QString conValor(const QString& xml, const QString& ruta, const QString& valor)
{
    const Lugar l = lugar(xml, ruta);
    if (l.inicio < 0) return xml;
    QString r = xml;
    r.replace(l.inicio, l.fin - l.inicio, valor);
    return r;
}

QString moverTexto(const QString& t, double delta)
{
    return conEstilo(t, numero(t) + delta);
}

void barrer(const Barrido& b, qv::Connection& c)
{
    ASSERT_TRUE(procedimientosBarridos().contains(b.procedimiento))
        << b.procedimiento.toStdString() << " is swept but not registered (registrarBarridos)";
    ASSERT_FALSE(b.tablas.isEmpty());
    const auto guardo = b.guardo ? b.guardo : std::function<bool(const qv::Recordset&)>(esId);
    // Stored: a result that names the document. Refused: any other result, or the procedure's words.
    auto llamar = [&](const QVariantList& args, QString& dicho) -> int {
        try {
            const qv::Recordset rs = c.callRecordset(b.procedimiento, args);
            dicho = rs.RecordCount() > 0 && rs.fieldCount() > 0 ? rs.at(0, 0).toString() : QStringLiteral("(nada)");
            return guardo(rs) ? 1 : 0;
        } catch (const qv::DbError& e) {
            dicho = e.text();
            return e.number() == 1644 ? 0 : -1; // 1644: a SIGNAL of the procedure, in words
        }
    };
    QString dicho;
    {
        const QList<long long> antes = cuentas(b.tablas);
        ASSERT_EQ(llamar(b.argumentos, dicho), 1) << "the consistent call of " << b.procedimiento.toStdString()
                                                 << " did not store: " << dicho.toStdString();
        if (b.crece) ASSERT_GT(cuentas(b.tablas).at(0), antes.at(0)) << b.procedimiento.toStdString() << " stored no header row";
    }
    auto probar = [&](const QString& nombre, const QVariantList& args) {
        const QList<long long> antes = cuentas(b.tablas);
        const QString estadoAntes = b.estado ? b.estado() : QString();
        const int r = llamar(args, dicho);
        if (b.estado)
            EXPECT_EQ(b.estado(), estadoAntes) << b.procedimiento.toStdString() << ", " << nombre.toStdString()
                                               << ": the stored document changed";
        EXPECT_EQ(r, 0) << b.procedimiento.toStdString() << ", " << nombre.toStdString()
                        << (r > 0 ? ": stored as " : ": failed as the server, not in words: ") << dicho.toStdString();
        EXPECT_EQ(cuentas(b.tablas), antes) << b.procedimiento.toStdString() << ", " << nombre.toStdString()
                                            << ": rows stored";
    };
    for (const Importe& im : b.importes) {
        QList<std::pair<QString, std::function<QString(const QString&)>>> cambios = {
            {QStringLiteral("+0,01"), [](const QString& t) { return moverTexto(t, 0.01); }},
            {QStringLiteral("+1"), [](const QString& t) { return moverTexto(t, 1); }},
        };
        if (im.clase == Clase::Porcentaje) {
            cambios << std::pair<QString, std::function<QString(const QString&)>>{
                QStringLiteral("at 100"), [](const QString& t) { return conEstilo(t, 100); }};
            cambios << std::pair<QString, std::function<QString(const QString&)>>{
                QStringLiteral("below 0"), [](const QString& t) { return conEstilo(t, -1); }};
        }
        if (im.clase == Clase::Precio)
            cambios << std::pair<QString, std::function<QString(const QString&)>>{
                QStringLiteral("below 0"), [](const QString& t) {
                    const double v = numero(t);
                    return conEstilo(t, v > 0 ? -v : -1);
                }};
        for (const auto& [como, cambio] : cambios) {
            QVariantList args = b.argumentos;
            const QString nombre = im.nombre + QLatin1Char(' ') + como;
            if (!cambiar(args, im, cambio)) {
                ADD_FAILURE() << b.procedimiento.toStdString() << ": " << im.nombre.toStdString() << " not found at "
                              << im.argumento << " " << im.ruta.toStdString();
                break;
            }
            probar(nombre, args);
        }
    }
    for (const Variante& v : b.variantes) {
        QVariantList args = b.argumentos;
        v.cambiar(args);
        probar(v.nombre, args);
    }
}

QStringList procedimientosConRenglones(const QString& carpeta)
{
    struct Rutina {
        QString nombre; // as written
        bool publica = false;
        bool xml = false;
        bool guardaRenglones = false; // inserts lines with an amount
        bool guardaTotal = false;     // inserts a header (another table) with a total
        QSet<QString> llama;
    };
    QHash<QString, Rutina> rutinas;
    static const QRegularExpression crea(
        QStringLiteral("^\\s*CREATE\\s+OR\\s+REPLACE\\s+(PROCEDURE|FUNCTION)\\s+`?(\\w+)`?\\s*\\("),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    static const QRegularExpression inserta(
        QStringLiteral("\\b(?:INSERT|REPLACE)\\s+(?:IGNORE\\s+)?INTO\\s+`?(\\w+)`?\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression importe(QStringLiteral("precio|subtotal|total|importe|monto"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression total(QStringLiteral("total|importe|monto"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression actualiza(
        QStringLiteral("\\bUPDATE\\s+`?(\\w+)`?[^;]*?\\bSET\\b([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression asignaTotal(QStringLiteral("\\w*(?:total|importe|monto)\\w*\\s*="),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression llamada(QStringLiteral("\\bCALL\\s+`?(\\w+)`?"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    QDirIterator it(carpeta, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString t = QString::fromUtf8(f.readAll()).replace(comentario, QString());
        QList<QRegularExpressionMatch> ms;
        for (auto m = crea.globalMatch(t); m.hasNext();) ms << m.next();
        for (int i = 0; i < ms.size(); ++i) {
            const int fin = i + 1 < ms.size() ? int(ms[i + 1].capturedStart()) : int(t.size());
            const QString cuerpo = t.mid(ms[i].capturedStart(), fin - ms[i].capturedStart());
            const int begin = cuerpo.indexOf(QRegularExpression(QStringLiteral("\\bBEGIN\\b"),
                                                                QRegularExpression::CaseInsensitiveOption));
            const QString cabecera = begin < 0 ? cuerpo : cuerpo.left(begin);
            Rutina r;
            r.nombre = ms[i].captured(2);
            r.publica = ms[i].captured(1).compare(QLatin1String("PROCEDURE"), Qt::CaseInsensitive) == 0
                && !cabecera.contains(QRegularExpression(QStringLiteral("SQL\\s+SECURITY\\s+INVOKER"),
                                                         QRegularExpression::CaseInsensitiveOption));
            r.xml = cabecera.contains(QLatin1String("LONGTEXT"), Qt::CaseInsensitive);
            for (auto m = inserta.globalMatch(cuerpo); m.hasNext();) {
                const QRegularExpressionMatch x = m.next();
                if (x.captured(1).contains(QLatin1String("renglon"), Qt::CaseInsensitive)) {
                    if (x.captured(2).contains(importe)) r.guardaRenglones = true;
                } else if (x.captured(2).contains(total)) {
                    r.guardaTotal = true;
                }
            }
            for (auto m = actualiza.globalMatch(cuerpo); m.hasNext();) {
                const QRegularExpressionMatch x = m.next();
                if (!x.captured(1).contains(QLatin1String("renglon"), Qt::CaseInsensitive) && x.captured(2).contains(asignaTotal))
                    r.guardaTotal = true;
            }
            for (auto m = llamada.globalMatch(cuerpo); m.hasNext();) r.llama.insert(m.next().captured(1).toLower());
            rutinas.insert(r.nombre.toLower(), r);
        }
    }
    // Lines stored through the procedures called, to any depth.
    // A document: lines with amounts under a header with its total (delivery notes, price lists and
    // framework agreements state no total to add up).
    std::function<bool(const QString&, bool Rutina::*, QSet<QString>&)> guarda =
        [&](const QString& n, bool Rutina::*que, QSet<QString>& vistos) {
            if (vistos.contains(n) || !rutinas.contains(n)) return false;
            vistos.insert(n);
            const Rutina& r = rutinas[n];
            if (r.*que) return true;
            for (const QString& c : r.llama)
                if (guarda(c, que, vistos)) return true;
            return false;
        };
    QStringList r;
    for (auto i = rutinas.cbegin(); i != rutinas.cend(); ++i) {
        QSet<QString> v1, v2;
        if (i->publica && i->xml && guarda(i.key(), &Rutina::guardaRenglones, v1) && guarda(i.key(), &Rutina::guardaTotal, v2))
            r << i->nombre;
    }
    r.sort();
    return r;
}

bool registrarBarridos(std::initializer_list<const char*> nombres)
{
    for (const char* n : nombres) registro() << QString::fromLatin1(n);
    return true;
}

QStringList procedimientosBarridos()
{
    return registro();
}

} // namespace qvsweep
