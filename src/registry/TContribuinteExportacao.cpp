// TContribuinte: the registry's two-column text export and the import of the old taxpayer
// store of the program's previous version.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "TModeloGradeContribuintes.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

#include <reports/ExportacaoPlanilhas.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <optional>

namespace {

// Names the source in the log entries that Gravar and Importar write.
const QString kOrigem = QStringLiteral("uTContribuinte");
// Shown to the user for whatever reason GravarCsv fails; the actual cause goes to the log in
// Gravar.
const QString kEmUso = QStringLiteral(
    "Não foi possível exportar os contribuintes. Provavelmente o arquivo de destino está em uso.");

// A missing attribute and an empty one both come back as an empty string, because pugixml returns
// "" for an absent attribute. Where a default must apply to absence alone, Importar tests
// no.attribute() itself.
QString Atributo(const pugi::xml_node& no, const char* nome)
{
    return QString::fromUtf8(no.attribute(nome).value());
}

// Writes the ticked rows' two columns starting at `primeira`.
ResultadoSimples Gravar(const TModeloGradeContribuintes& origem, int primeira,
                        const QString& destino)
{
    // Rows keep the model's order. With `primeira` 1 a row gives columns 1 and 2, with 0 it gives
    // columns 0 and 1.
    QList<QStringList> linhas;
    for (int i = 0; i < origem.Quantidade(); ++i) {
        if (origem.Linha(i).Marcado)
            linhas << QStringList{origem.Texto(i, primeira), origem.Texto(i, primeira + 1)};
    }
    const ResultadoSimples gravacao = GravarCsv(destino, linhas);
    if (!gravacao) {
        RegistrarLog(kOrigem, QStringLiteral("Exportar"),
                     QStringLiteral("Erro : ") + gravacao.Erro());
        return ResultadoSimples::Falha(kEmUso);
    }
    return {};
}

// Both exports ask this before Gravar, so a grid without ticks never reaches the file.
bool AlgumMarcado(const TModeloGradeContribuintes& origem)
{
    for (int i = 0; i < origem.Quantidade(); ++i)
        if (origem.Linha(i).Marcado)
            return true;
    return false;
}

}   // namespace

// Walks the entries of the old XML store and adds or changes one taxpayer for each, passing the
// values through this object's own fields. A bad entry is logged and skipped; a failing
// connection, an unreadable file or a failing group query ends the import.
ResultadoSimples TContribuinte::Importar(const QString& caminho)
{
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    // No old store is a normal case, so the import succeeds with nothing done.
    if (!QFileInfo(caminho).isFile())
        return {};
    pugi::xml_document doc;
    const auto lido = doc.load_file(caminho.toLocal8Bit().constData());
    if (!lido) {
        const QString erro = QStringLiteral("Arquivo de contribuintes inválido: ") + caminho
                             + QStringLiteral(" (") + QString::fromUtf8(lido.description())
                             + QStringLiteral(", posição ") + QString::number(lido.offset)
                             + QStringLiteral(")");
        RegistrarLog(kOrigem, QStringLiteral("Importar"), QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(erro);
    }
    // Looked up once for the whole run; without an index, AdicionarContribuinte gets a null
    // pointer.
    const std::optional<TIndiceDeclaracoes> indice = IndiceAnoAtual(Exercicio());
    // pugixml answers a missing child with an empty node, so a file without this list runs the
    // loop zero times and still succeeds.
    const pugi::xml_node lista = doc.document_element().child("Contribuintes");
    for (pugi::xml_node no = lista.first_child(); no; no = no.next_sibling()) {
        if (no.type() != pugi::node_element)
            continue;
        QString cpf = Atributo(no, "cpf");
        // Drops the punctuation, so "111.222.333-44" becomes "11122233344". Only the length of 11
        // is tested afterwards, not the check digits.
        cpf.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (cpf.size() != 11) {
            RegistrarLog(kOrigem, QStringLiteral("Importar"),
                         QStringLiteral("Contribuinte ignorado, CPF inválido: ")
                             + Atributo(no, "cpf"));
            continue;
        }
        const auto achado = PesquisarCpf(cpf);
        if (!achado) {
            RegistrarLog(kOrigem, QStringLiteral("Importar"),
                         QStringLiteral("Erro : CPF ") + cpf + QStringLiteral(": ")
                             + achado.Erro());
            continue;
        }
        // An empty id means that the CPF is not registered yet, which decides between adding and
        // changing further down.
        const QString id = achado.Valor();
        // These fields are overwritten for each entry and keep the last one's values after the
        // import.
        FCpf = cpf;
        FNome = Atributo(no, "nome");
        FEmail = Atributo(no, "email");
        FObservacao = Atributo(no, "observacao");
        FTelefone = Atributo(no, "telefone");
        const QString nascimento = Atributo(no, "dataNascimento");
        // A date made of separators alone is replaced by a fixed date; an absent attribute stays
        // an empty string.
        FDataNascimento =
            nascimento == QStringLiteral("//") ? QStringLiteral("31/12/1899") : nascimento;
        // The default covers a missing attribute only; one that is present but empty is kept
        // empty. The same holds for `consideraConjuge` below.
        FTipoDeclaracao =
            no.attribute("tipoDeclaracao") ? Atributo(no, "tipoDeclaracao") : QStringLiteral("0");
        FConsideraConjuge = no.attribute("consideraConjuge") ? Atributo(no, "consideraConjuge")
                                                             : QStringLiteral("S");
        QString antigo = Atributo(no, "grupoid").trimmed();
        if (antigo.isEmpty())
            antigo = QStringLiteral("0");
        auto g = registro::Executar(banco.Valor(),
                                    QStringLiteral("SELECT GrupoId FROM Grupo WHERE IdAntigo = ?"),
                                    {antigo});
        // Unlike the errors of a single taxpayer, this one stops the import; nothing here undoes
        // the entries already stored.
        if (!g) {
            RegistrarLog(kOrigem, QStringLiteral("Importar"),
                         QStringLiteral("Erro : ") + g.Erro());
            return ResultadoSimples::Falha(g.Erro());
        }
        // Translates the old group number into the present GrupoId; a number that no group carries
        // gives "0".
        FGrupoId = g.Valor().next() ? g.Valor().value(0).toString() : QStringLiteral("0");
        // Ends the SELECT before the add or change below, so no read stays open while that runs.
        g.Valor().finish();
        const ResultadoSimples r = id.isEmpty()
                                       ? AdicionarContribuinte(true, indice ? &*indice : nullptr)
                                       : AlterarContribuinte(id.toLongLong(), true);
        if (!r)
            RegistrarLog(kOrigem, QStringLiteral("Importar"),
                         QStringLiteral("Erro : CPF ") + cpf + QStringLiteral(": ") + r.Erro());
    }
    // Success means that the list was walked to its end; entries that failed are found in the log.
    return {};
}

// Writes columns 1 and 2 of the ticked rows, and treats a grid without ticks as an error to be
// shown.
ResultadoSimples TContribuinte::Exportar(const TModeloGradeContribuintes& origem,
                                         const QString& destino)
{
    if (!AlgumMarcado(origem))
        return ResultadoSimples::Falha(QStringLiteral("Não foi selecionado nenhum contribuinte."));
    return Gravar(origem, 1, destino);
}

// Writes columns 0 and 1 instead, and a grid without ticks is a silent success that leaves the
// destination untouched.
ResultadoSimples TContribuinte::ExportarGrid(const TModeloGradeContribuintes& origem,
                                             const QString& destino)
{
    if (!AlgumMarcado(origem))
        return {};
    return Gravar(origem, 0, destino);
}
