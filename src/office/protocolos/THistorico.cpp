/*
 * Reads and writes the Historico table in the registry database of one exercise. The single-row
 * methods pass the text through the object's own Codigo and Descricao, while the number to act on
 * comes in as a parameter. Incluir and Importar share one insert helper and run it inside a
 * transaction that they open and confirm themselves; Alterar and Excluir hand a single statement
 * to a helper that wraps it. Importar parses the whole file before it opens the transaction, so an
 * unreadable file never reaches the database.
 */
#include "THistorico.h"

#include <common/Log.h>

#include <data/TExercicio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <registry/BancoRegistro.h>

#include <pugixml.hpp>

#include <QFile>
#include <QSqlQuery>

using registro::Executar;

namespace {

// Qt binds a null QString as SQL NULL. This turns it into an empty string, so a description never
// set is stored as blank text.
QString T(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Opens no transaction: the caller must have started one on the same connection and must confirm
// it afterwards.
Resultado<QString> Inserir(const QSqlDatabase& banco, const QString& descricao)
{
    auto q = Executar(banco, QStringLiteral("INSERT INTO Historico (Descricao) VALUES (?)"),
                      {T(descricao)});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    // The number is asked on the same connection straight after the insert, before another insert
    // can take its place.
    const auto id = Tdm::ObterID(banco);
    if (!id)
        return Resultado<QString>::Falha(id.Erro());
    return QString::number(id.Valor());
}

}   // namespace

THistorico::THistorico(const TExercicio& exercicio) : FExercicio(exercicio) {}

Resultado<QString> THistorico::Incluir()
{
    const auto banco = registro::ConexaoRegistro(FExercicio);
    if (!banco)
        return Resultado<QString>::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Resultado<QString>::Falha(t.Inicio().Erro());
    const auto id = Inserir(banco.Valor(), Descricao);
    // Returns before Confirmar, so the insert is never confirmed.
    if (!id) {
        RegistrarLog(QStringLiteral("THistorico"), QStringLiteral("Incluir"), id.Erro());
        return id;
    }
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return Resultado<QString>::Falha(c.Erro());
    // Set only after the commit, so a failed insert leaves the object's previous code in place.
    Codigo = id.Valor();
    return id;
}

Resultado<bool> THistorico::Ler(qint64 pID)
{
    // Cleared before the query, so a failed read or an absent number cannot leave the previous
    // description showing.
    Codigo.clear();
    Descricao.clear();
    auto q = registro::ConsultarRegistro(
        FExercicio,
        QStringLiteral("SELECT HistoricoId, Descricao FROM Historico WHERE HistoricoId = ?"),
        {pID});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    // An absent row is a normal answer, false, and not a failure; callers must test the result
    // first and its value second.
    if (!q.Valor().next())
        return false;
    Codigo = q.Valor().value(0).toString();
    Descricao = q.Valor().value(1).toString();
    return true;
}

// Stores the current Descricao under pID. The object's Codigo plays no part, so set the text
// before the call and pass the number explicitly.
ResultadoSimples THistorico::Alterar(qint64 pID)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(FExercicio),
        QStringLiteral("UPDATE Historico SET Descricao = ? WHERE HistoricoId = ?"),
        {T(Descricao), pID});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// A description in use is reported as the value Vinculado, not as a failure; a failure means that
// the database could not do the work.
Resultado<THistorico::EExclusao> THistorico::Excluir(qint64 pID)
{
    auto q = registro::ConsultarRegistro(
        FExercicio, QStringLiteral("SELECT COUNT(*) FROM ProtocoloItem WHERE HistoricoId = ?"),
        {pID});
    if (!q)
        return Resultado<EExclusao>::Falha(q.Erro());
    // COUNT(*) yields one row even when nothing matches, so the decision rests on the number in
    // it.
    if (q.Valor().next() && q.Valor().value(0).toInt() > 0)
        return EExclusao::Vinculado;
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(FExercicio),
        QStringLiteral("DELETE FROM Historico WHERE HistoricoId = ?"), {pID});
    if (!r)
        return Resultado<EExclusao>::Falha(r.Erro());
    return EExclusao::Excluido;
}

QString THistorico::MensagemExclusao(EExclusao e)
{
    return e == EExclusao::Vinculado
               ? QStringLiteral("Histórico vinculado a um ou mais protocolos, não poderá ser "
                                "excluído!")
               : QStringLiteral("Exclusão realizada com sucesso.");
}

QString THistorico::CodigoFormatado(qint64 numero)
{
    // Padding never cuts: 7 becomes two blanks and "7", while 1000 keeps its four digits.
    return QString::number(numero).rightJustified(3, u' ');
}

Resultado<QList<TLinhaHistorico>> THistorico::Listar(const TExercicio& exercicio)
{
    // Sorted by the number in the database, before it is turned into padded text.
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT HistoricoId, Descricao FROM Historico ORDER BY HistoricoId"));
    if (!q)
        return Resultado<QList<TLinhaHistorico>>::Falha(q.Erro());
    QList<TLinhaHistorico> linhas;
    while (q.Valor().next())
        linhas << TLinhaHistorico{CodigoFormatado(q.Valor().value(0).toLongLong()),
                                  q.Valor().value(1).toString()};
    return linhas;
}

QString THistorico::ArquivoImportacao(const TExercicio& exercicio)
{
    // The order matters: the first name found wins, so Protocolos.xml is used only where
    // Historico.xml is absent.
    for (const char* nome : {"/Dados/Historico.xml", "/Dados/Protocolos.xml"}) {
        const QString arquivo = exercicio.PastaAnterior(1) + QString::fromLatin1(nome);
        if (QFile::exists(arquivo))
            return arquivo;
    }
    return {};
}

Resultado<int> THistorico::Importar(const TExercicio& exercicio, const QString& arquivo)
{
    const QString falha = QStringLiteral("Arquivo de históricos do ano anterior não encontrado ou "
                                         "corrompido. Importação não realizada");
    QFile f(arquivo);
    // ArquivoImportacao answers "" when it finds no file, and that may be passed on here as it is.
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return Resultado<int>::Falha(falha);
    const QByteArray bytes = f.readAll();
    pugi::xml_document doc;
    // The parser works on its own copy of the bytes and detects the encoding. Its strings come out
    // as UTF-8, hence fromUtf8 further down.
    const pugi::xml_parse_result lido =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                        pugi::parse_default | pugi::parse_declaration);
    if (!lido) {
        RegistrarLog(QStringLiteral("THistorico"), QStringLiteral("Importar"),
                     QStringLiteral("%1: %2 (byte %3)")
                         .arg(arquivo, QString::fromUtf8(lido.description()))
                         .arg(lido.offset));
        return Resultado<int>::Falha(falha);
    }
    // The root element may have any name; only its "Historicos" child is required. A list that is
    // present but empty is a success with 0 inserted.
    const pugi::xml_node lista = doc.document_element().child("Historicos");
    if (!lista)
        return Resultado<int>::Falha(falha);
    const auto banco = registro::ConexaoRegistro(exercicio);
    if (!banco)
        return Resultado<int>::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Resultado<int>::Falha(t.Inicio().Erro());
    int n = 0;
    for (const pugi::xml_node no : lista.children()) {
        // Stray text between the entries is neither inserted nor counted. The element's name is
        // not checked, and one without the attribute gives a blank description.
        if (no.type() != pugi::node_element)
            continue;
        const auto id =
            Inserir(banco.Valor(), QString::fromUtf8(no.attribute("descricao").value()));
        if (!id) {
            RegistrarLog(QStringLiteral("THistorico"), QStringLiteral("Importar"), id.Erro());
            // Leaving here skips Confirmar, so the entries inserted before the failing one are not
            // kept either.
            return Resultado<int>::Falha(falha + QStringLiteral(": ") + id.Erro());
        }
        ++n;
    }
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return Resultado<int>::Falha(c.Erro());
    return n;
}
