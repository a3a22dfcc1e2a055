#include "sales/issuing/IssuingNotes.h"

#include "core/Numbers.h"
#include "core/modConect.h"
#include <map>

namespace qv::issuing {

namespace {

NoteFactory& factory()
{
    static NoteFactory f;
    return f;
}

// The stored note as the issuing dialog reads it.
class StoredNote : public IssuingNote {
public:
    explicit StoredNote(int documento) : m_debito(documento == 2) {}
    void load(int id) override
    {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasDocEmisionById"), {id, doc()});
        m_id = 0;
        m_cliente = 0;
        m_tipo = 0;
        m_limite = Currency();
        if (rs.RecordCount() == 0) return;
        rs.MoveFirst();
        m_id = id;
        m_cliente = rs.value(QStringLiteral("cliClienteId")).toInt();
        m_tipo = rs.value(QStringLiteral("tpfTipoFacturaId")).toInt();
        m_limite = Currency::fromVariant(rs.value(QStringLiteral("cliDeudaMaxima")));
    }
    int id() const override { return m_id; }
    int cliClienteId() const override { return m_cliente; }
    Currency cliDeudaMaxima() const override { return m_limite; }
    int tpfTipoFacturaId() const override { return m_tipo; }
    QString getCae(int id) override
    {
        Recordset rs = CallProcedureRecordset(m_debito ? QStringLiteral("getVentasGetCaeByNDId")
                                                       : QStringLiteral("getVentasGetCaeByNCId"), {id});
        if (rs.RecordCount() == 0) return {};
        rs.MoveFirst();
        const QVariant v = rs.value(0);
        return v.isNull() ? QString() : v.toString().trimmed();
    }
    bool vericarFacturaExiste(int id) override
    {
        Recordset rs = CallProcedureRecordset(m_debito ? QStringLiteral("getVentasNotaDevitoQttyById")
                                                       : QStringLiteral("getVentasNotaCreditoQttyById"), {id});
        return !(rs.RecordCount() > 0 && CLng(rs.at(0, 0)) == 0);
    }

private:
    QString doc() const { return m_debito ? QStringLiteral("ND") : QStringLiteral("NC"); }
    bool m_debito;
    int m_id = 0;
    int m_cliente = 0;
    int m_tipo = 0;
    Currency m_limite;
};

} // namespace

void setNoteFactory(NoteFactory f) { factory() = std::move(f); }

namespace {
std::map<int, std::function<std::unique_ptr<IssuingNote>()>>& kindFactories()
{
    static std::map<int, std::function<std::unique_ptr<IssuingNote>()>> m;
    return m;
}
} // namespace

void setNoteFactory(int strDocumento, std::function<std::unique_ptr<IssuingNote>()> f)
{
    kindFactories()[strDocumento] = std::move(f);
}

std::unique_ptr<IssuingNote> makeStoredNote(int strDocumento)
{
    if (strDocumento != 2 && strDocumento != 3) return nullptr;
    return std::make_unique<StoredNote>(strDocumento);
}

std::unique_ptr<IssuingNote> makeNote(int strDocumento)
{
    if (strDocumento != 2 && strDocumento != 3) return nullptr;
    if (factory()) {
        if (auto n = factory()(strDocumento)) return n;
    }
    auto it = kindFactories().find(strDocumento);
    if (it != kindFactories().end() && it->second) {
        if (auto n = it->second()) return n;
    }
    return makeStoredNote(strDocumento);
}

} // namespace qv::issuing
