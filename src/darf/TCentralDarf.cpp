// The DARF centre's list values, totals and texts.

#include "TCentralDarf.h"

#include "TSituacaoDarf.h"

#include <common/Documentos.h>
#include <common/FormatoN.h>
#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>
#include <registry/TModeloGradeContribuintes.h>

#include <memory>

namespace {

const QString ORIGEM = QStringLiteral("TfrmDarf");

}   // namespace

void TCentralDarf::TitulosValores(TModeloGradeContribuintes& grade)
{
    grade.DefinirTitulo(ColunaDarf::PAGAR, QStringLiteral("Imp. Pagar"));
    grade.DefinirTitulo(ColunaDarf::QUOTAS, QStringLiteral("No. Quotas"));
    grade.DefinirTitulo(ColunaDarf::RESTITUIR, QStringLiteral("Imp. Restituir"));
    grade.DefinirTitulo(ColunaDarf::DEBITO, QStringLiteral("Débito Aut."));
}

Resultado<QStringList> TCentralDarf::ValoresDoContribuinte(const TExercicio& exercicio,
                                                           const QString& cpf,
                                                           const TRetratoDadosIrpf* retrato,
                                                           TDeclaracao* reaproveitada)
{
    const QString arquivo =
        BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.Exercicio(), cpf, false, retrato);
    if (arquivo.isEmpty())
        return Resultado<QStringList>::Falha(
            QStringLiteral("Declaração do CPF %1 não localizada no programa do IRPF %2.")
                .arg(cpf, exercicio.Exercicio()));
    std::unique_ptr<TDeclaracao> propria;
    if (!reaproveitada)
        propria = std::make_unique<TDeclaracao>();
    TDeclaracao& declaracao = reaproveitada ? *reaproveitada : *propria;
    // The summary is all the list needs (a load clears what the object held).
    if (declaracao.CarregarXml(arquivo, true) != 0)
        return Resultado<QStringList>::Falha(
            QStringLiteral("Não foi possível ler a declaração %1: %2")
                .arg(arquivo, declaracao.ErroCarga()));
    // The quota plan is the quota outputs' business: the list shows it as written.
    const Resultado<TSituacaoDarf> s = TSituacaoDarf::DosValores(declaracao);
    if (!s)
        return Resultado<QStringList>::Falha(s.Erro());
    const TSituacaoDarf& v = s.Valor();
    return QStringList{v.FImpostoPagar, v.FNumQuotas, v.FImpostoRestituir, v.FDebitoAutomatico};
}

TTotaisDarf TCentralDarf::CarregaValorImpostosGrid(const TExercicio& exercicio,
                                                   TModeloGradeContribuintes& grade,
                                                   IProgresso& progresso)
{
    TTotaisDarf totais;
    const int n = grade.Quantidade();
    progresso.DefinirTexto(QStringLiteral("Lendo as declarações..."));
    progresso.DefinirTotal(n);
    // The picture and the taxpayers' folders listed for the grid serve here too.
    TPassagemDadosIrpf passagem;
    std::shared_ptr<const TRetratoDadosIrpf> retrato;
    // One declaration object for every row: the whole model is built and freed once, not per
    // row.
    TDeclaracao declaracao;
    for (int i = 0; i < n; ++i) {
        const QString cpf = grade.Texto(i, ColunaDarf::CPF).trimmed();
        if (CpfDeOnzeDigitos(cpf)) {
            QStringList valores{QStringLiteral("0,00"), QStringLiteral("0"),
                                QStringLiteral("0,00"), QStringLiteral("Não")};
            if (!retrato)
                retrato = passagem.Retrato(exercicio.AnoTrabalho(), exercicio.Exercicio());
            const Resultado<QStringList> lidos =
                ValoresDoContribuinte(exercicio, cpf, retrato.get(), &declaracao);
            if (lidos) {
                valores = lidos.Valor();
                // The texts were read as numbers already.
                totais.FPagar += Valor::DeTextoBR(valores.at(0)).value_or(Valor());
                totais.FRestituir += Valor::DeTextoBR(valores.at(2)).value_or(Valor());
            } else {
                RegistrarLog(ORIGEM, QStringLiteral("CarregaValorImpostosGrid"),
                             cpf + QStringLiteral(": ") + lidos.Erro());
            }
            for (int c = 0; c < 4; ++c)
                grade.DefinirTexto(i, ColunaDarf::PAGAR + c, valores.at(c));
        }
        progresso.DefinirPasso(i + 1);
    }
    return totais;
}

QString TCentralDarf::FormatarTotal(const Valor& valor)
{
    return FormatoN(valor, 0, 2, Arredonda::MeioParaCima).trimmed();
}

QString TCentralDarf::ObterGrupoNome(const QString& item)
{
    const qsizetype traco = item.lastIndexOf(u'-');
    if (traco < 0)
        return {};
    return item.mid(traco + 1).trimmed();
}

QStringList TCentralDarf::LinhasAviso(const QString& exercicio)
{
    return {QString(),
            QStringLiteral("A geração de DARF poderá ser realizada no próprio programa IRPF ")
                + exercicio + QStringLiteral(" da Receita Federal ou Portal e-CAC."),
            QString(),
            QStringLiteral("Abaixo é possível visualizar a situação dos impostos a serem pagos / "
                           "restituídos de acordo com o que está no PGD IRPF ")
                + exercicio + QStringLiteral(","),
            QString(),
            QStringLiteral("e a necessidade de geração de DARFs.")};
}

TLinhaDarf TCentralDarf::Linha(const TModeloGradeContribuintes& grade, int linha)
{
    return {grade.Texto(linha, ColunaDarf::CPF),       grade.Texto(linha, ColunaDarf::NOME),
            grade.Texto(linha, ColunaDarf::PAGAR),     grade.Texto(linha, ColunaDarf::QUOTAS),
            grade.Texto(linha, ColunaDarf::RESTITUIR), grade.Texto(linha, ColunaDarf::DEBITO)};
}
