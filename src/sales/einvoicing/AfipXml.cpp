#include "sales/einvoicing/AfipXml.h"

#include <QXmlStreamReader>

namespace qv {

AfipXml AfipXml::leer(const QString& texto)
{
    AfipXml x;
    if (texto.trimmed().isEmpty()) return x;
    QXmlStreamReader r(texto);
    r.setNamespaceProcessing(false);  // names as written, prefix included
    std::vector<int> abiertos;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            x.m_elementos.clear();
            return x;
        case QXmlStreamReader::StartElement:
            abiertos.push_back(int(x.m_elementos.size()));
            x.m_elementos.push_back({r.qualifiedName().toString(), {}, 0});
            break;
        case QXmlStreamReader::EndElement:
            if (!abiertos.empty()) {
                x.m_elementos[size_t(abiertos.back())].fin = int(x.m_elementos.size());
                abiertos.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            for (int i : abiertos) x.m_elementos[size_t(i)].texto += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError()) {
        x.m_elementos.clear();
        return x;
    }
    x.m_valido = true;
    return x;
}

int AfipXml::indice(const QString& nombre, int desde, int hasta) const
{
    const int n = hasta < 0 ? int(m_elementos.size()) : hasta;
    for (int i = desde; i < n; ++i)
        if (m_elementos[size_t(i)].nombre == nombre) return i;
    return -1;
}

QString AfipXml::texto(const QString& nombre) const
{
    const int i = indice(nombre);
    return i < 0 ? QString() : m_elementos[size_t(i)].texto;
}

QString AfipXml::hijo(int i, const QString& nombre) const
{
    if (i < 0 || i >= int(m_elementos.size())) return {};
    const int j = indice(nombre, i + 1, m_elementos[size_t(i)].fin);
    return j < 0 ? QString() : m_elementos[size_t(j)].texto;
}

std::vector<int> AfipXml::todos(const QString& nombre) const
{
    std::vector<int> r;
    for (int i = 0; i < int(m_elementos.size()); ++i)
        if (m_elementos[size_t(i)].nombre == nombre) r.push_back(i);
    return r;
}

} // namespace qv
