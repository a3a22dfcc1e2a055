#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

// An answer of the tax agency read once: every element in document order with its name as
// written (prefix included) and its text (the character data of the element and everything
// inside it). A document with a DTD (and so any entity of its own) does not parse.
class AfipXml {
public:
    struct Elemento {
        QString nombre;
        QString texto;
        int fin = 0;  // index past the element's last descendant
    };
    static AfipXml leer(const QString& texto);

    bool valido() const { return m_valido; }
    bool contiene(const QString& nombre) const { return indice(nombre) >= 0; }
    // Index of the first element of that name from `desde` up to `hasta` (-1 when none).
    int indice(const QString& nombre, int desde = 0, int hasta = -1) const;
    // Text of the first element of that name; "" when there is none.
    QString texto(const QString& nombre) const;
    // Text of the first element of that name inside element i.
    QString hijo(int i, const QString& nombre) const;
    // Indexes of every element of that name.
    std::vector<int> todos(const QString& nombre) const;
    const std::vector<Elemento>& elementos() const { return m_elementos; }

private:
    bool m_valido = false;
    std::vector<Elemento> m_elementos;
};

} // namespace qv
