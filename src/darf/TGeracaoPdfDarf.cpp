// The DARF PDF actions of the DARF centre.

#include "TGeracaoPdfDarf.h"

#include "TDarf.h"
#include "TSituacaoDarf.h"
#include "TfrmGabaritoDarf.h"

#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// Writes DARF PDFs for a list of marked taxpayers and reports the outcome in one result object.
// Gerar loads each declaration, turns its tax situation into quotas and pages, writes the
// taxpayer's own file and gathers the pages for a combined one. After the loop it decides between
// opening the single file and writing the list. FPublicar changes the course: a failure then ends
// the run at once, where otherwise it becomes a notice or an error and the next taxpayer follows.
// ArquivosExistentes finds earlier files by the same naming rule Gerar writes with.
const QString ORIGEM = QStringLiteral("TGeracaoPdfDarf");
const QString SEM_QUOTAS =
    QStringLiteral("Não existe(m) quota(s) para o(s) contribuinte(s) selecionado(s).");
const QString JA_TEM_PDF = QStringLiteral("Atenção o contribuinte selecionado já tem pdf criado, "
                                          "verifique se o arquivo está aberto para continuar.");

// The same SEM_QUOTAS text serves here as a notice for one taxpayer and in Gerar as the reason a
// publishing run stopped.
QString LinhaSemQuotas(const TMarcadoDarf& m)
{
    return m.FCpf + QStringLiteral(" - ") + m.FNome + QStringLiteral(" - ")
           + QStringLiteral(" MENSAGEM: ") + SEM_QUOTAS;
}

QString LinhaJaTemPdf(const TMarcadoDarf& m)
{
    return m.FCpf + QStringLiteral(" - ") + m.FNome + QStringLiteral(" / MENSAGEM: ") + JA_TEM_PDF;
}

// Removes an old file; true when nothing of that name is left.
bool Remover(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // exists() follows links, so a link whose target is gone looks absent. The isSymLink test
    // keeps such a link from being taken for a free name.
    if (!info.exists() && !info.isSymLink())
        return true;
    // A folder of that name is not touched, so the final check answers false and the caller treats
    // the name as taken.
    if (info.isFile() || info.isSymLink())
        QFile::remove(arquivo);
    return !QFileInfo::exists(arquivo);
}

}   // namespace

// Relies on the numeric values of the enumeration: 0 stands for every quota and k for quota k, so
// 3 gives "3Q". Renumbering it would change the file names and hide files already written.
QString TGeracaoPdfDarf::Sufixo(EEscolhaQuota escolha)
{
    const int k = static_cast<int>(escolha);
    return k == 0 ? QStringLiteral("TD") : QString::number(k) + QStringLiteral("Q");
}

QString TGeracaoPdfDarf::NomeArquivo(const QString& cpf, EEscolhaQuota escolha)
{
    return QStringLiteral("DARF") + cpf + Sufixo(escolha) + QStringLiteral(".PDF");
}

QStringList TGeracaoPdfDarf::ArquivosExistentes(const TExercicio& exercicio, const QString& cpf)
{
    QStringList achados;
    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta)
        return achados;
    // The bounds cover "TD" and the eight single quotas, so a further quota choice needs a wider
    // loop. When the folder cannot be had, the list is simply empty.
    for (int k = 0; k <= 8; ++k) {
        const QString arquivo =
            QDir(pasta.Valor()).filePath(NomeArquivo(cpf, static_cast<EEscolhaQuota>(k)));
        if (QFileInfo(arquivo).isFile())
            achados << arquivo;
    }
    return achados;
}

TResultadoPdfDarf TGeracaoPdfDarf::Gerar(const TPedidoPdfDarf& pedido, const TDarf& darf,
                                         IProgresso& progresso)
{
    TResultadoPdfDarf r;
    // Beyond sparing work, this guards the call to last() on the marked list after the loop, which
    // needs at least one item.
    if (pedido.FMarcados.isEmpty())
        return r;
    const bool publicar = pedido.FPublicar;
    const int escolhida = static_cast<int>(pedido.FEscolha);
    QList<TPaginaDarf> todas;
    QString pastaCombinado;
    QString arquivoUnico;   // the file of the last counted taxpayer
    progresso.DefinirTotal(int(pedido.FMarcados.size()));
    int passo = 0;
    const TExercicio& exercicio = darf.Exercicio();
    // The data folder listed and its index read once for every taxpayer.
    const auto retrato = RetratoDadosIrpf(exercicio.AnoTrabalho(), exercicio.Exercicio());
    for (const TMarcadoDarf& m : pedido.FMarcados) {
        progresso.DefinirTexto(QStringLiteral("Gerando DARF: ") + m.FCpf);
        progresso.DefinirPasso(passo++);
        // Counted in advance and taken back on some of the paths below. The total decides later
        // between a single file and a list, so a new early exit must settle whether its taxpayer
        // stays counted.
        ++r.FContados;
        const QString xml = BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.Exercicio(),
                                              m.FCpf, false, retrato.get());
        auto declaracao = std::make_unique<TDeclaracao>();
        // The empty path is tested first, so CarregarXml is not called without a file.
        if (xml.isEmpty() || declaracao->CarregarXml(xml) != 0) {
            const QString causa =
                xml.isEmpty() ? QStringLiteral("Declaração não localizada no programa do IRPF ")
                                    + exercicio.Exercicio() + u'.'
                              : declaracao->ErroCarga();
            RegistrarLog(ORIGEM, QStringLiteral("Gerar"), m.FCpf + QStringLiteral(": ") + causa);
            // Leaves at once when publishing: no list and no closing message, while files already
            // written for earlier taxpayers stay on disk and in FGerados.
            if (publicar) {
                r.FParada = SEM_QUOTAS;
                return r;
            }
            --r.FContados;
            r.FErros << m.FCpf + u'\n' + causa;
            continue;
        }
        const Resultado<TSituacaoDarf> situacao = TSituacaoDarf::DaDeclaracao(*declaracao);
        if (!situacao) {
            RegistrarLog(ORIGEM, QStringLiteral("Gerar"),
                         m.FCpf + QStringLiteral(": ") + situacao.Erro());
            if (publicar) {
                r.FParada = SEM_QUOTAS;
                return r;
            }
            --r.FContados;
            r.FAvisos << LinhaSemQuotas(m);
            continue;
        }
        const TSituacaoDarf& s = situacao.Valor();
        // A taxpayer without tax to pay gets no notice. When publishing it remains in the count,
        // otherwise it is taken out.
        if (s.FValorImpostoPagar <= Valor()) {
            if (!publicar)
                --r.FContados;
            continue;
        }
        // Choosing quota 5 for a taxpayer with 3 quotas ends here with a notice, and the taxpayer
        // stays counted. When publishing, the choice goes on to DoContribuinte unchecked.
        if (!publicar && escolhida != 0 && s.FQuantidadeQuotas < escolhida) {
            r.FAvisos << LinhaSemQuotas(m);
            continue;
        }
        const Resultado<QString> pasta = exercicio.PastaPDFs(m.FCpf);
        const auto quotas =
            TQuotaDarf::DoContribuinte(s, pedido.FEscolha, darf, pedido.FImprimeJuros);
        if (!pasta || !quotas) {
            // Either step may have failed; the folder's error is the one logged when both did.
            RegistrarLog(ORIGEM, QStringLiteral("Gerar"),
                         m.FCpf + QStringLiteral(": ") + (pasta ? quotas.Erro() : pasta.Erro()));
            if (publicar) {
                r.FParada = SEM_QUOTAS;
                return r;
            }
            --r.FContados;
            r.FAvisos << LinhaSemQuotas(m);
            continue;
        }
        // Overwritten on each pass, so the list lands in the folder of the last taxpayer who got
        // this far.
        pastaCombinado = pasta.Valor();
        const TRodapeDarf rodape = pedido.FRodape;
        QList<TPaginaDarf> paginas;
        for (const TQuotaDarf& q : quotas.Valor())
            paginas << TfrmGabaritoDarf::Preencher(
                declaracao->Identificador().nome(), declaracao->DadosContribuinte().Telefone(),
                declaracao->Cpf(), q, darf, pedido.FImprimeJuros, pedido.FImprimeTotal, rodape);
        // Added before the taxpayer's own file is written. If that file is then held open, the
        // pages still appear in the list and in FPaginas.
        todas += paginas;
        r.FPaginas += int(paginas.size());
        if (paginas.isEmpty())
            continue;   // no page, no file
        const QString arquivo = QDir(pasta.Valor()).filePath(NomeArquivo(m.FCpf, pedido.FEscolha));
        // Starts as a failure so that an old file that cannot be removed and a failed write go
        // through the same branch below.
        ResultadoSimples gravado = ResultadoSimples::Falha(JA_TEM_PDF);
        if (Remover(arquivo))
            gravado = TfrmGabaritoDarf::Gravar(arquivo, paginas);
        if (!gravado) {
            RegistrarLog(ORIGEM, QStringLiteral("Gerar"),
                         arquivo + QStringLiteral(": ") + gravado.Erro());
            if (publicar) {
                r.FParada = JA_TEM_PDF;
                return r;
            }
            r.FAvisos << LinhaJaTemPdf(m);
            continue;
        }
        r.FGerados << arquivo;
        arquivoUnico = arquivo;
    }
    progresso.DefinirPasso(passo);

    // Folder of the last marked taxpayer, with or without a file of its own. It serves the closing
    // message and the stamped name, and may differ from the list's folder.
    const Resultado<QString> pastaUltimo = exercicio.PastaPDFs(pedido.FMarcados.last().FCpf);
    // Empty when no taxpayer reached its folder; FPaginas is then 0 and no list is written.
    const QString lista = pastaCombinado.isEmpty()
                              ? QString()
                              : QDir(pastaCombinado).filePath(QStringLiteral("DARF_LISTA.PDF"));
    // With three marked and two of them without tax, publishing gives 3 and so a list, while the
    // plain run gives 1 and opens the single file.
    const int referencia = publicar ? int(pedido.FMarcados.size()) : r.FContados;
    // The list of an earlier run stays until the new one is whole (written aside and renamed
    // over it); a run that makes no list removes it.
    if (!(r.FPaginas > 0 && referencia > 1) && !lista.isEmpty())
        Remover(lista);
    if (r.FPaginas > 0) {
        if (referencia == 1) {
            // Checked on disk because the one counted taxpayer may have pages and yet no file,
            // when its write failed.
            if (!arquivoUnico.isEmpty() && QFileInfo(arquivoUnico).isFile())
                r.FAbrir = arquivoUnico;
        } else if (referencia > 1) {
            QString combinado = lista;
            ResultadoSimples gravado = TfrmGabaritoDarf::Gravar(combinado, todas);
            // A list that cannot be replaced (open in a viewer): the new one under a stamped
            // name beside it.
            if (!gravado && QFileInfo::exists(lista) && pastaUltimo) {
                combinado = QDir(pastaUltimo.Valor())
                                .filePath(QStringLiteral("DARF_LISTA_TMP")
                                          + AgoraLocal().toString(QStringLiteral("ddMMyyyyhhmmss"))
                                          + QStringLiteral(".PDF"));
                gravado = TfrmGabaritoDarf::Gravar(combinado, todas);
            }
            if (gravado) {
                r.FCombinado = combinado;
                r.FAbrir = combinado;
            } else {
                RegistrarLog(ORIGEM, QStringLiteral("Gerar"),
                             combinado + QStringLiteral(": ") + gravado.Erro());
                r.FErros << QStringLiteral("Não foi possível gravar o arquivo ")
                                + QDir::toNativeSeparators(combinado) + u'\n' + gravado.Erro();
            }
        }
    }
    // A plain run that made no page leaves the message empty; its notices and errors tell the
    // story.
    if (r.FContados > 0 && r.FPaginas > 0)
        r.FMensagem = QStringLiteral("Os DARFs foram gerados em PDF na pasta ")
                      + QDir::toNativeSeparators(pastaUltimo.ValorOu(QString()))
                      + QStringLiteral(" com sucesso.");
    else if (publicar)
        r.FMensagem = QStringLiteral("Não foram geradas DARFs, pois o(s) contribuinte(s) "
                                     "selecionado(s) não possui(em) imposto(s) a pagar.");
    return r;
}
