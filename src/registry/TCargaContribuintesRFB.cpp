/*
 * Brings the registry and the dashboard summaries up to date with the tax programs' declaration
 * files. CarregaContribuintesRFB prepares a TPasse for each program folder and gives its index
 * entries to ProcessarEntrada, which decides from file dates, stored stamps and the row's state
 * between a full load in ProcessarCompleto, a plain row write and nothing. Writes gather in
 * transactions committed in time slices, with savepoints around each row and summary. LimpezaFinal
 * then deals with rows whose file is gone. The run's stamp is stored last, and only if no write
 * was lost, because later runs compare file dates with it.
 */
#include "TCargaContribuintesRFB.h"

#include "BancoRegistro.h"
#include "ExibicaoContato.h"
#include "TCadastroLido.h"
#include "TContribuinte.h"
#include "TPontoSalvamento.h"
#include "TResumosDashboard.h"
#include "TSituacaoRfb.h"

#include <common/ArquivoConfiguracao.h>
#include <common/Conversoes.h>
#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/Relogio.h>

#include <data/TBaseDados.h>
#include <data/TExercicio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/migracao/ImportacaoBancoAdm.h>

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>
#include <declaration/atividaderural/TARBens.h>
#include <declaration/atividaderural/TARDividas.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/atividaderural/TBrasil.h>
#include <declaration/atividaderural/TExterior.h>
#include <declaration/atividaderural/TReceitasDespesas.h>
#include <declaration/atividaderural/TReceitasDespesasExt.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesECA.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/resumo/TResumo.h>

#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <atomic>
#include <optional>

namespace {

const QString kOrigem = QStringLiteral("CarregaContribuintesRFB");
// These texts are stored in the rows and compared exactly, accents and capitals included, so
// changing one would leave the rows already stored unmatched.
const QString kNaoTransmitida = QStringLiteral("Não transmitida");
const QString kTransmitida = QStringLiteral("Transmitida");
const QString kFinalizada = QStringLiteral("Finalizada");
const QString kEmAndamento = QStringLiteral("Em Andamento");
const QString kNaoInicializada = QStringLiteral("Não Inicializada");

// Declaration files loaded by the latest run, for the whole process: set to zero when a run starts
// and atomic so that another thread may read it meanwhile.
std::atomic<int> gCargas{0};

bool Existe(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isFile();
}

QDateTime LerCarimbo(const QString& texto)
{
    // Text that does not match the format exactly, the empty text included, gives an invalid date,
    // which the callers take as no stamp.
    return QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The stamp a file of that kind is compared with; invalid when none is stored.
QDateTime Carimbo(int tipo)
{
    // Kind 2 looks at the general stamp alone, since the user stamp is the one written by
    // single-year runs. Kind 1 takes the later of the two. With general 08:00 and user 14:00 on
    // one day, kind 1 compares files with 14:00 and kind 2 with 08:00.
    const QDateTime geral = LerCarimbo(UltimaAtualizacaoGeral());
    if (tipo == 2)
        return geral;
    const QDateTime usuario = LerCarimbo(UltimaAtualizacaoUsuario());
    if (!geral.isValid())
        return usuario;
    if (!usuario.isValid())
        return geral;
    return geral > usuario ? geral : usuario;
}

Valor Num(const QString& texto)
{
    return ConverteString(texto);
}

// <program>/aplicacao/Dados/<cpf>/<cpf>-0000000000.xml. With the pass's picture of the data
// folder, a taxpayer's folder that is not there costs no listing of the folder.
QString ArquivoPadrao(const QString& pastaDados, const QString& cpf,
                      const TRetratoDadosIrpf* retrato = nullptr)
{
    const QString nome = cpf + QStringLiteral("-0000000000.xml");
    if (retrato && retrato->PastaDados() == pastaDados && !pastaDados.isEmpty()) {
        // The listing gives the folder's name as it is on disk. When it has none, the plain path
        // is returned without being resolved, and the caller's own existence test rejects it.
        const QString pasta = retrato->Entrada(cpf);
        if (pasta.isEmpty())
            return JuntarCaminho({pastaDados, cpf, nome});
        return ResolverCaminho(JuntarCaminho({pastaDados, pasta, nome}));
    }
    return ResolverCaminho(JuntarCaminho({pastaDados, cpf, nome}));
}

// ValidaAtualicaoCPF with the stamp already read (the walk reads it once per pass).
// `comResumo`, when given, holds the CPFs whose summary of the kind's year exists.
bool Recarregar(const TExercicio& ex, const QString& cpf, const QString& pastaDados, int tipo,
                const QString& arquivo, const QDateTime& carimbo,
                const QSet<QString>* comResumo = nullptr,
                const TRetratoDadosIrpf* retrato = nullptr)
{
    // The two missing cases differ: a file named by the caller that is gone asks for a reload,
    // while a missing standard file does not, as there is nothing to read.
    if (!arquivo.isEmpty() && !Existe(arquivo))
        return true;
    const QString examinado =
        arquivo.isEmpty() ? ArquivoPadrao(pastaDados, cpf, retrato) : arquivo;
    if (!Existe(examinado))
        return false;
    if (!carimbo.isValid())
        return true;
    // Strictly later: a file saved at the very moment of the stamp counts as already read.
    if (QFileInfo(examinado).lastModified() > carimbo)
        return true;
    // The file is not newer, so what remains is whether its summary exists. A CPF without one is
    // reloaded even if its file has not changed. Without the set, the same question costs one
    // query per CPF.
    if (comResumo)
        return !comResumo->contains(cpf);
    return TCargaContribuintesRFB::ValidaInformacaoDash(
        ex, tipo == 1 ? ex.Exercicio() : ex.AnoBase(), cpf);
}

// What the full load of one taxpayer needs besides the record.
struct TPasse
{
    const TExercicio* trabalho = nullptr;   // the exercise the run works on
    QDateTime carimbo;         // the stamp of the pass's kind
    QSet<QString> comResumo;   // CPFs with a summary of the kind's year when the pass began
    QString pasta;             // the tax program's folder
    QString pastaDados;        // its data folder
    QString ano;               // exercise year of the rows written
    QString exercicio;         // the year the run was asked for
    // 1 for the exercise's own program, 2 for the previous one; it selects the stamp, the year of
    // the summaries looked for and which path ProcessarEntrada starts from.
    int tipo = 1;
    bool anoUnico = false;
    // True while the database creation mark exists: ProcessarEntrada then skips its comparisons
    // and loads each entry in full.
    bool criando = false;
    // Obtained from `retrato`, which is held in the same structure so that the index stays
    // available for the whole pass.
    const TIndiceDeclaracoes* indice = nullptr;
    // The data folder's listing and the index, read once for the pass.
    std::shared_ptr<const TRetratoDadosIrpf> retrato;
    // Every registry row, read once for the pass.
    TCadastroLido* cadastro = nullptr;
    QSqlDatabase banco;
    const TOpcoesCarga* opcoes = nullptr;
};

// The declaration's file in the pass's own program: the standard name, else the transmitted one
// named by the index's receipt.
QString LocalizarArquivo(TContribuinte& reg, const TPasse& p, const QString& cpf)
{
    // The result may be empty or name a file that is not there, so callers test it with Existe
    // before reading.
    const QString padrao = ArquivoPadrao(p.pastaDados, cpf, p.retrato.get());
    if (Existe(padrao))
        return padrao;
    return reg.DiretorioPorNumeroRecibo(cpf, p.pasta, p.indice);
}

// Extra amounts that show a started declaration though its summary is empty.
Valor ValorExtra(const TDeclaracao& d)
{
    // The sum serves just to tell zero from non-zero in VerificaDeclaracaoIniciada. That is why
    // payments, debts, income and amounts in dollars or another currency can be added together; it
    // must not be shown or stored as an amount.
    Valor extra;
    const TDividas& dividas = d.Dividas();
    for (int i = 0; i < dividas.Count(); ++i)
        extra = extra + Num(dividas.Items(i).FValorPgtoAnual);
    const TDoacoes& doacoes = d.Doacoes();
    for (int i = 0; i < doacoes.Count(); ++i)
        extra = extra + Num(doacoes.Items(i).FValorPago);
    const TPagamentos& pagamentos = d.Pagamentos();
    for (int i = 0; i < pagamentos.Count(); ++i)
        extra = extra + Num(pagamentos.Items(i).FValorPago);
    const TAtividadeRural& rural = d.AtividadeRural();
    extra = extra + Num(rural.Bens().FTotalBensRurais)
            + Num(rural.Brasil().Dividas().FTotalContraidaAteExercicioAtual)
            + Num(rural.Exterior().Dividas().FTotalContraidaAteExercicioAtual)
            + Num(rural.Brasil().ReceitasDespesas().FTotalReceita)
            + Num(rural.Brasil().ReceitasDespesas().FTotalDespesas)
            + Num(d.DoacoesECA().FTotalDeducaoIncentivoBruto);
    const TReceitasDespesasExt& exterior = rural.Exterior().ReceitasDespesas();
    for (int i = 0; i < exterior.Count(); ++i)
        extra = extra + Num(exterior.Items(i).FReceitaBruta)
                + Num(exterior.Items(i).FResultadoI_EmDolar)
                + Num(exterior.Items(i).FResultadoIMoedaOriginal);
    return extra;
}

// Writes the record under a savepoint of the pass's transaction.
ResultadoSimples GravarRegistro(TContribuinte& reg, const TPasse& p, bool novo)
{
    // Returning before Confirmar leaves the savepoint unconfirmed, so a failed row is kept apart
    // from the rows already written in the slice. For an existing row FID must come from a
    // previous read, since it selects the row to change.
    TPontoSalvamento ponto(p.banco, QStringLiteral("registro"));
    if (!ponto.Inicio())
        return ponto.Inicio();
    const ResultadoSimples r = novo ? reg.AdicionarContribuinte(false, p.indice)
                                    : reg.AlterarContribuinte(reg.FID.toLongLong(), false);
    if (!r)
        return r;
    return ponto.Confirmar();
}

// Full load of one taxpayer from its declaration; a failure to write the row is returned.
ResultadoSimples ProcessarCompleto(TContribuinte& reg, const TPasse& p, const QString& cpf,
                                   const QString& nomeIndice, bool conhecido, bool alterado)
{
    // An index entry without a declaration file is not an error: success is returned so that the
    // walk goes on, and a taxpayer not yet registered gets no row.
    const QString arquivo = LocalizarArquivo(reg, p, cpf);
    if (!Existe(arquivo))
        return {};
    if (!alterado)
        reg.FArqXmlValida = QStringLiteral("S");
    reg.FNomeArqXml = arquivo;

    TMOListaArquivoDeclaracao cache;
    // Reads a declaration through the local cache. The pointer belongs to the cache and must not
    // outlive this method; a file that cannot be read is logged and gives null, and the load
    // carries on without it.
    const auto consultar = [&](const QString& caminho) -> const TDeclaracao* {
        if (p.opcoes && p.opcoes->AntesDeLer)
            p.opcoes->AntesDeLer(caminho);
        const auto r = cache.Consultar(caminho);
        if (!r) {
            RegistrarLog(kOrigem, QStringLiteral("CarregarXml"),
                         QStringLiteral("Erro : ") + r.Erro());
            return nullptr;
        }
        return r.Valor();
    };
    const TDeclaracao* declaracao = consultar(arquivo);
    const QString arquivoAno =
        BuscaDiretorioXML(p.trabalho->AnoTrabalho(), p.ano, cpf, false, p.retrato.get());
    // Contact data comes from the declaration of the row's year, which can be another file than
    // the one located above. The same path reuses the declaration already read. If that year has
    // no file, the pointer is null and telephone, e-mail and birth date stay as they were in the
    // record.
    const TDeclaracao* contato = arquivoAno == arquivo
                                     ? declaracao
                                     : (Existe(arquivoAno) ? consultar(arquivoAno) : nullptr);
    // Added after both possible reads, so that a taxpayer with two different files counts both
    // loads.
    gCargas += cache.QuantidadeCargas();

    Valor extra;
    if (contato) {
        const TDadosContribuinte& dados = contato->DadosContribuinte();
        reg.FTelefone = TelefoneCadastro(dados.FDDD, dados.FTelefone);
        reg.FCelular = TelefoneCadastro(dados.FDDDCelular, dados.FCelular);
        reg.FEmail = dados.FEmail;
        reg.FDataNascimento = dados.FDataNascimento;
        extra = ValorExtra(*contato);
    }
    reg.FAnoDeclaracao = p.ano;
    reg.FCpf = cpf;
    reg.FNome = nomeIndice;

    // Stands in when the file could not be read, so the code below needs no null tests and the row
    // is still written with the index's name. It is shared and constant, built once.
    static const TDeclaracao vazia;
    const TDeclaracao& d = declaracao ? *declaracao : vazia;
    const TResumoIdentificadorDec& id = d.Resumo().IdentificadorDeclaracao();
    // The flag is turned round: "0" in the file is stored as 1, and any other text, the empty one
    // included, as 0.
    reg.FModeloDeclaracao = id.FTipoDeclaracao == QStringLiteral("0") ? 1 : 0;
    reg.FTipoDeclaracao = id.FDeclaracaoRetificadora == QStringLiteral("1") ? QStringLiteral("1")
                                                                            : QStringLiteral("0");
    reg.FNumDependentes = d.Dependentes().Count();
    if (reg.FStatusReceita.isEmpty())
        reg.FStatusReceita = kNaoTransmitida;

    const Valor transmitido = Num(id.FNumReciboTransmitido);
    // The file with the standard name is the working copy, so its receipt needs checking.
    // Transmitted 123 and not rectifying: receipt 123 is kept and the status stands. Transmitted
    // 123, rectifying, with 100 as the receipt rectified: the receipt is cleared and the status
    // becomes not transmitted, because the number belongs to a declaration that is being replaced.
    if (arquivo.contains(QStringLiteral("-0000000000.xml"))) {
        reg.FNumRecibo.clear();
        if (transmitido > Valor()) {
            reg.FNumRecibo = id.FNumReciboTransmitido.trimmed();
            if (Num(id.FDeclaracaoRetificadora) > Valor()
                && Num(id.FNumReciboDecRetif) > Valor()) {
                reg.FStatusReceita = kNaoTransmitida;
                reg.FNumRecibo.clear();
            }
        } else if (Num(id.FDeclaracaoRetificadora) > Valor()) {
            if (reg.FStatusReceita == kTransmitida || reg.FStatusReceita.trimmed().isEmpty())
                reg.FStatusReceita = kNaoTransmitida;
        }
        // Reached both when no receipt was found and when it was cleared just above: without a
        // receipt the row can be neither transmitted nor marked with a negative balance.
        if (reg.FNumRecibo.isEmpty()) {
            reg.FStatusReceita = kNaoTransmitida;
            reg.FSaldoNegativo = QStringLiteral("N");
        }
    } else {
        // A file under another name is the transmitted copy. Its receipt moves the status on from
        // not transmitted only; any other status already in the row is kept.
        if (!id.FNumReciboTransmitido.trimmed().isEmpty() && reg.FStatusReceita == kNaoTransmitida)
            reg.FStatusReceita = kTransmitida;
        reg.FNumRecibo = id.FNumReciboTransmitido.trimmed();
    }

    // The closed flag wins: a closed row is finished whatever the declaration holds. For an open
    // row, amounts in the declaration or a transmitted receipt mean in progress. An open row with
    // an empty summary and receipt 123 is therefore in progress, and with no receipt it is not
    // started.
    const bool fechado = reg.FFechado == QStringLiteral("S");
    if (TCargaContribuintesRFB::VerificaDeclaracaoIniciada(d, extra))
        reg.FStatusDeclaracao = fechado ? kFinalizada : kEmAndamento;
    else if (fechado)
        reg.FStatusDeclaracao = kFinalizada;
    else
        reg.FStatusDeclaracao = transmitido > Valor() ? kEmAndamento : kNaoInicializada;

    {
        // The summary joins the pass; a summary that cannot be written is logged and left.
        TPontoSalvamento ponto(p.banco, QStringLiteral("resumo"));
        if (ponto.Inicio()
            && TResumosDashboard::GravarTotializadorIRPF(*p.trabalho, cpf, reg.FModeloDeclaracao,
                                                         p.ano, declaracao, p.retrato))
            ponto.Confirmar();
    }
    return GravarRegistro(reg, p, !conhecido);
}

// One index entry; a failure to write the registry ends the walk.
ResultadoSimples ProcessarEntrada(TContribuinte& reg, const TPasse& p, const QString& cpf,
                                  const QString& nomeIndice)
{
    // `reg` is reused for all entries of the pass; this read fills it for a known CPF and clears
    // it for a new one, so it has to come before any field is used.
    const bool conhecido =
        p.cadastro ? p.cadastro->LerContribuinte(reg, cpf) : reg.LerContribuinte(cpf);
    // Whatever happens to the row now, a second entry of the CPF reads it afresh.
    if (p.cadastro)
        p.cadastro->Esquecer(cpf);
    bool alterado = false;
    if (!p.criando) {
        alterado = reg.lModify;
        // The index's name prevails over the registry's. A changed name alone needs no full load:
        // it sets `alterado`, and the row is written at the end.
        if (conhecido && (reg.FNome != nomeIndice || reg.FNome.isEmpty())) {
            reg.FNome = nomeIndice;
            alterado = true;
        }
    }
    bool recarregar = !conhecido
                      || Recarregar(*p.trabalho, cpf, p.pastaDados, p.tipo, QString(), p.carimbo,
                                    &p.comResumo, p.retrato.get());
    // During creation each entry is loaded, even one that the date and summary tests would leave
    // out.
    if (!recarregar && p.criando)
        recarregar = true;

    QString caminho;
    if (!p.criando) {
        const QString padrao = ArquivoPadrao(p.pastaDados, cpf, p.retrato.get());
        // "N" marks a row whose file was missing in an earlier run. The file is searched for again
        // each time, and the row is put back to "S" and reloaded, so a declaration that returns is
        // picked up.
        if (reg.FArqXmlValida == QStringLiteral("N")
            || (reg.FArqXmlValida.isEmpty() && !recarregar)) {
            caminho = LocalizarArquivo(reg, p, cpf);
            if (!caminho.isEmpty())
                reg.FNomeArqXml = caminho;
            reg.FArqXmlValida = QStringLiteral("S");
            recarregar = true;
            alterado = true;
        }
        if (reg.FNomeArqXml.isEmpty()) {
            if (!caminho.isEmpty()) {
                reg.FNomeArqXml = caminho;
                alterado = true;
            } else {
                recarregar = true;
            }
        }
        if (reg.FArqXmlValida == QStringLiteral("S")) {
            // For the previous program the path stored in the row is examined. Recarregar looked
            // at the standard name alone and answers no when that is missing, so an existing
            // stored file gets its summary check here.
            if (p.tipo == 2) {
                caminho = reg.FNomeArqXml;
                if (Existe(caminho) && !recarregar)
                    recarregar = TCargaContribuintesRFB::ValidaInformacaoDash(
                        *p.trabalho, p.trabalho->AnoBase(), cpf);
            } else if (caminho.isEmpty()) {
                caminho = padrao;
            }
            // The expected file is gone, but the transmitted copy may remain. If the row holds the
            // standard path and just the transmitted one is found, the paths differ and the row is
            // reloaded; if the row already names the file found, that file's own date and summary
            // decide.
            if (!Existe(caminho)) {
                const QString outro = LocalizarArquivo(reg, p, cpf);
                if (Existe(outro)) {
                    recarregar = outro != reg.FNomeArqXml
                                 || Recarregar(*p.trabalho, cpf, p.pastaDados, p.tipo, outro,
                                               p.carimbo, &p.comResumo, p.retrato.get());
                } else if (!reg.FNomeArqXml.isEmpty() || conhecido) {
                    // The declaration vanished from the program: no path, no summary.
                    reg.FArqXmlValida = QStringLiteral("N");
                    reg.FNomeArqXml = outro;
                    reg.FSaldoNegativo = QStringLiteral("N");
                    TResumosDashboard::RemoverCPFResumosDash(*p.trabalho, cpf, p.ano);
                    alterado = true;
                }
                caminho = outro;
            }
        }
        // A single-year run moves the row to its own year, even when the file has not changed.
        if (p.anoUnico && reg.FAnoDeclaracao != p.ano)
            recarregar = true;
        // Moves to the requested year a row last filled from another year's declaration, provided
        // that this pass is the one of that year and its file exists.
        if (reg.FNomeArqXml != caminho && reg.FAnoDeclaracao != p.ano && p.ano == p.exercicio
            && Existe(caminho))
            recarregar = true;
        // Transmitted without a receipt contradicts itself; the full load works out both again
        // from the file.
        if (!recarregar && reg.FNumRecibo.isEmpty() && reg.FStatusReceita == kTransmitida)
            recarregar = true;
        // The stored receipt may match either the index's or the rectifying one. With index 400
        // and rectifying 500, a stored 500 stands, while a stored 300 becomes 400 and forces a
        // reload. When no rectifying receipt can be had, the index alone decides.
        if (!reg.FNumRecibo.isEmpty()) {
            const QString r = reg.NumeroRecibo(cpf, p.pasta, p.indice);
            const auto retificadora = RetornaReciboRetiticada(p.trabalho->AnoTrabalho(), cpf);
            if (reg.FNumRecibo != r && (!retificadora || reg.FNumRecibo != retificadora.Valor())) {
                recarregar = true;
                reg.FNumRecibo = r;
            }
        }
        // The status has to agree with the closed flag. An open row still marked finished goes
        // back to not started and is reloaded, so that the declaration decides its real state; a
        // closed row marked in progress becomes finished. The test is needless when a reload is
        // already due, as that sets the status anyway.
        if (!recarregar) {
            const bool fechado = reg.FFechado == QStringLiteral("S");
            if (!fechado
                && (reg.FStatusDeclaracao.isEmpty() || reg.FStatusDeclaracao == kFinalizada)) {
                reg.FStatusDeclaracao = kNaoInicializada;
                recarregar = true;
            } else if (fechado
                       && (reg.FStatusDeclaracao.isEmpty()
                           || reg.FStatusDeclaracao == kEmAndamento)) {
                reg.FStatusDeclaracao = kFinalizada;
                recarregar = true;
            }
        }
    }
    // The full load writes the row itself, with the changes made to `reg` above, so the plain
    // write below is for rows changed without a reload.
    if (recarregar)
        return ProcessarCompleto(reg, p, cpf, nomeIndice, conhecido, alterado);
    if (alterado && conhecido)
        return GravarRegistro(reg, p, false);
    return {};
}

// After the passes: rows whose declaration vanished lose path and summary; the others take the
// rectifying receipt. Joins the transaction given.
void LimpezaFinal(const TExercicio& ex, const QSqlDatabase& banco, const QString& exercicio,
                  const QString& ultimaPasta, const QString& ultimoAno)
{
    // The rows are copied to a list and the query ends with its block, so no result is still being
    // read on this connection when the rows are changed below.
    QList<QPair<QString, QString>> linhas;
    {
        auto q = registro::Executar(
            banco,
            QStringLiteral("SELECT Cpf, NomeArquivoXML FROM Contribuinte WHERE AnoDeclaracao = ? "
                           "AND ArquivoXmlValidado = 'S' AND COALESCE(NomeArquivoXML, '') <> ''"),
            {exercicio});
        if (!q) {
            RegistrarLog(kOrigem, QStringLiteral("Limpeza"), QStringLiteral("Erro : ") + q.Erro());
            return;
        }
        while (q.Valor().next())
            linhas.append({q.Valor().value(0).toString(), q.Valor().value(1).toString()});
    }
    // The rectifying receipts present, listed once: only their taxpayers are looked at.
    QSet<QString> retificadas;
    const QString programa = ex.PastaIrpf();
    if (!programa.isEmpty() && programa != DiretorioIrpfNaoEncontrado()) {
        const QDir transmitidas(
            ResolverCaminho(JuntarCaminho({programa, QStringLiteral("Transmitidas")})));
        const QStringList nomes = transmitidas.entryList(
            {QStringLiteral("*-RETIF.DEC"), QStringLiteral("*-retif.dec")}, QDir::Files);
        // A CPF has 11 digits and opens the file name, so the first 11 characters are enough to
        // match the registry.
        for (const QString& nome : nomes)
            retificadas.insert(nome.left(11));
    }
    TContribuinte reg(ex);
    for (const auto& [cpf, arquivo] : std::as_const(linhas)) {
        if (Existe(arquivo)) {
            if (retificadas.contains(cpf))
                reg.AtualizaNumReciboRetificadora(cpf, false);
            continue;
        }
        // The whole row is read before it is changed, since the record is shared by the loop and
        // would otherwise carry another taxpayer's FID and fields.
        if (!reg.LerContribuinte(cpf))
            continue;
        reg.FNomeArqXml.clear();
        reg.FSaldoNegativo = QStringLiteral("N");
        TPontoSalvamento ponto(banco, QStringLiteral("limpeza"));
        // The summary is removed only after the row was changed, under the same savepoint, so both
        // changes are confirmed together.
        if (ponto.Inicio() && reg.AlterarContribuinte(reg.FID.toLongLong(), false)) {
            TResumosDashboard::RemoverCPFResumosDash(ex, cpf, exercicio);
            ponto.Confirmar();
        }
    }
    // Applies when the last pass with a readable index was that of the previous program. A CPF
    // with a summary for that year but no folder in the program's data loses the summary. If the
    // query fails the list stays empty and nothing is removed.
    if (!ultimaPasta.isEmpty() && ultimaPasta == ex.PastaIrpfAnterior()) {
        QStringList cpfs;
        {
            auto q = registro::Executar(
                banco, QStringLiteral("SELECT DISTINCT CPF FROM ResumoDeclaracao WHERE Ano = ?"),
                {ultimoAno});
            while (q && q.Valor().next())
                cpfs << q.Valor().value(0).toString();
        }
        const QString dados = TIndiceDeclaracoes::PastaDados(ultimaPasta);
        for (const QString& cpf : std::as_const(cpfs))
            if (!QFileInfo(ResolverCaminho(JuntarCaminho({dados, cpf}))).isDir())
                TResumosDashboard::RemoverCPFResumosDash(ex, cpf, ultimoAno);
    }
}

}   // namespace

ResultadoSimples
TCargaContribuintesRFB::CarregaContribuintesRFB(const TExercicio& pedido, const QString& exercicio,
                                                bool anoUnico, IProgresso* progresso,
                                                bool liberarPreparacao, const TOpcoesCarga& opcoes)
{
    gCargas = 0;
    // Taken before any file is read, because it becomes the stamp. In a run from 10:00 to 10:05, a
    // file saved at 10:03 after its turn is later than the stamp of 10:00 and is read by the next
    // run; the finishing time would hide it.
    const QDateTime inicio = AgoraLocal();
    // A failed import is logged and the load goes on with the data already there.
    const ResultadoSimples mudanca = ImportaDadosBancoAdm();
    if (!mudanca)
        RegistrarLog(kOrigem, QStringLiteral("ImportaDadosBancoAdm"),
                     QStringLiteral("Erro : ") + mudanca.Erro());
    const bool criando = QFileInfo::exists(TBaseDados::CaminhoMarcaCriacao());
    // Lifting the preparation mode is the run's own: the exercise given is left as it is.
    const TExercicio ex = liberarPreparacao ? pedido.ComPreparacao(false) : pedido;
    const bool preparacao = ex.Preparacao();
    // A single-year or preparation run makes one pass; otherwise the previous program comes first
    // and the requested exercise second.
    const int passes = anoUnico || preparacao ? 1 : 2;
    const QString pastaAntiga = ex.PastaIrpfAnterior();

    ResultadoSimples resultado;
    bool perdido = false;
    bool interrompido = false;
    QString ultimaPasta;
    QString ultimoAno;
    auto banco = registro::ConexaoRegistro(ex);
    if (!banco) {
        resultado = ResultadoSimples::Falha(banco.Erro());
        // Without a connection the passes and the cleanup are skipped and no stamp is stored, but
        // the closing steps still run and release the update mark.
        perdido = interrompido = true;
    }
    for (int i = 1; i <= passes && !interrompido; ++i) {
        TPasse p;
        p.trabalho = &ex;
        p.opcoes = &opcoes;
        p.exercicio = exercicio;
        p.anoUnico = anoUnico;
        p.criando = criando;
        p.ano = preparacao ? ex.ExercicioAnterior(1) : exercicio;
        // In a normal run for 2024, pass 1 takes the previous program with year 2023 and pass 2
        // the 2024 program with year 2024. Both write the same registry rows, so the order
        // matters: the requested year is written last and its data stays.
        if (passes == 1 && anoUnico) {
            p.pasta = DIR_IRPF(ex.AnoTrabalho(), exercicio.toInt());
        } else if (i == 2) {
            p.pasta = DIR_IRPF(ex.AnoTrabalho(), p.ano.toInt());
        } else {
            p.pasta = pastaAntiga;
            p.ano = ex.ExercicioAnterior(1);
        }
        if (p.pasta.isEmpty() || p.pasta == DiretorioIrpfNaoEncontrado())
            continue;
        const bool antiga = p.pasta == pastaAntiga;
        // In preparation the previous program's folder is left alone.
        if (preparacao && antiga)
            continue;
        // One listing of the data folder and one read of the index for the whole pass.
        p.retrato = TRetratoDadosIrpf::Ler(p.ano, p.pasta);
        const QString nomeIndice = p.retrato->Entrada(QStringLiteral("idDeclaracoes.xml"));
        const QString arquivoIndice =
            nomeIndice.isEmpty() ? QString()
                                 : p.retrato->PastaDados() + QLatin1Char('/') + nomeIndice;
        if (arquivoIndice.isEmpty() || !QFileInfo(arquivoIndice).isFile())
            continue;
        // The previous program is walked only when its index is later than the general stamp or
        // the base year has no summary at all.
        if (antiga && !ValidaAtualicaoIdDeclAnoBase(ex, arquivoIndice))
            continue;
        p.tipo = antiga ? 2 : 1;
        p.carimbo = Carimbo(p.tipo);
        {
            // Asked once here in place of one query per taxpayer. If the query fails the set stays
            // empty, so each CPF with a standard file counts as lacking a summary and is reloaded:
            // more work, but nothing missed.
            auto q = registro::ConsultarRegistro(
                ex, QStringLiteral("SELECT CPF FROM ResumoDeclaracao WHERE Ano = ?"),
                {p.tipo == 1 ? ex.Exercicio() : ex.AnoBase()});
            while (q && q.Valor().next())
                p.comResumo.insert(q.Valor().value(0).toString());
        }
        p.pastaDados = p.retrato->PastaDados();
        if (!p.retrato->Indice()) {
            RegistrarLog(kOrigem, QStringLiteral("Indice"),
                         QStringLiteral("Erro : ") + p.retrato->ErroIndice());
            continue;
        }
        p.indice = p.retrato->Indice();
        p.banco = banco.Valor();
        // Set only once the index has been read, so the cleanup works on the last pass that had
        // one and not on a skipped folder.
        ultimaPasta = p.pasta;
        ultimoAno = p.ano;

        // Held in an optional so that it can be replaced in the middle of the pass: each time
        // slice has its own transaction on the same connection.
        std::optional<TTransacao> transacao(std::in_place, banco.Valor());
        if (!transacao->Inicio()) {
            RegistrarLog(kOrigem, QStringLiteral("Transacao"),
                         QStringLiteral("Erro : ") + transacao->Inicio().Erro());
            resultado = transacao->Inicio();
            perdido = true;
            continue;
        }
        // The slice's commit (tried twice), or why it could not be made.
        const auto confirmar = [&]() {
            ResultadoSimples c;
            for (int tentativa = 0; tentativa < 2; ++tentativa) {
                // A non-empty text from this hook stands for a failed commit, and the real one is
                // not attempted in that try.
                const QString erro =
                    opcoes.FalhaConfirmacao ? opcoes.FalhaConfirmacao() : QString();
                c = erro.isEmpty() ? transacao->Confirmar() : ResultadoSimples::Falha(erro);
                if (c)
                    break;
            }
            // After two failures the slice is undone. Its rows are lost but slices committed
            // before remain; `perdido` keeps the stamp from being stored, so the next run compares
            // with the old one and can pick these files up again.
            if (!c) {
                transacao->Desfazer();
                RegistrarLog(kOrigem, QStringLiteral("Commit"),
                             QStringLiteral("Erro : ") + c.Erro());
                resultado = c;
                perdido = true;
            }
            return c.Ok();
        };
        QElapsedTimer fatia;
        fatia.start();
        QElapsedTimer aviso;
        // -1 means that nothing has been shown yet. It is tested before the timer, which is not
        // running until the first notice.
        int ultimoAviso = -1;
        const auto& entradas = p.indice->Entradas();
        // -1 for an empty index: the loop does not run and the transaction is confirmed with
        // nothing in it.
        const int ultima = static_cast<int>(entradas.size()) - 1;
        if (progresso)
            progresso->DefinirTotal(static_cast<int>(entradas.size()));
        TContribuinte reg(ex);
        // Read again in each pass, so the second one sees the rows written by the first.
        TCadastroLido cadastro = TCadastroLido::Ler(ex);
        p.cadastro = &cadastro;
        bool fatiaPerdida = false;
        for (int n = 0; n <= ultima; ++n) {
            const TEntradaIndice& e = entradas[static_cast<std::size_t>(n)];
            const QString cpf = e.CpfDigitos();
            // A repaint per taxpayer would cost more than the taxpayer: the splash shows the
            // one reached every 50 ms or 100 entries, and the first and the last.
            if (progresso
                && (ultimoAviso < 0 || n == ultima || n - ultimoAviso >= 100
                    || aviso.elapsed() >= 50)) {
                progresso->DefinirTexto(QStringLiteral("Atualizando CPF:") + cpf
                                        + QStringLiteral("  (") + QString::number(n)
                                        + QStringLiteral(" de ") + QString::number(ultima)
                                        + QStringLiteral(")"));
                progresso->DefinirPasso(n);
                ultimoAviso = n;
                aviso.start();
            }
            // Without a whole CPF there is no key to search or store by; the entry is logged and
            // the walk goes on.
            if (cpf.isEmpty()) {
                RegistrarLog(kOrigem, QStringLiteral("Indice"),
                             QStringLiteral("Entrada ignorada, CPF inválido: ") + e.Cpf);
                continue;
            }
            const ResultadoSimples r = ProcessarEntrada(reg, p, cpf, e.Nome);
            if (!r) {
                RegistrarLog(kOrigem, QStringLiteral("Gravacao"),
                             QStringLiteral("Erro : CPF ") + cpf + QStringLiteral(": ")
                                 + r.Erro());
                resultado = r;
                // A registry write that fails ends the whole run, later pass and cleanup included.
                // The current slice is dropped, while slices already committed stay.
                perdido = interrompido = true;
                break;
            }
            // The slice has held the lock long enough: committed, and the lock left free for a
            // moment before the next (not when the run is itself inside a transaction, whose
            // lock stays held anyway).
            if (n < ultima && fatia.elapsed() >= opcoes.Fatia.count() && !transacao->Aninhada()) {
                if (!confirmar()) {
                    // The transaction has already been undone, so this flag ends the pass and
                    // keeps the closing commit after the loop from running on it.
                    fatiaPerdida = true;
                    break;
                }
                QThread::msleep(static_cast<unsigned long>(PAUSA_FATIA.count()));
                // Builds the next slice's transaction in place of the one just committed, after
                // the pause, so that none is open while other users take their turn.
                transacao.emplace(banco.Valor());
                if (!transacao->Inicio()) {
                    RegistrarLog(kOrigem, QStringLiteral("Transacao"),
                                 QStringLiteral("Erro : ") + transacao->Inicio().Erro());
                    resultado = transacao->Inicio();
                    perdido = true;
                    fatiaPerdida = true;
                    break;
                }
                // Restarted after the pause, so waiting time does not count towards the next
                // slice.
                fatia.start();
            }
        }
        if (interrompido)
            break;   // the slice rolls back as it goes out of scope
        // Commits what was written since the last slice; for a short pass this is its single
        // commit.
        if (!fatiaPerdida)
            confirmar();
    }

    // The cleanup has its own transaction, apart from the slices. It is left out after an
    // interrupted run, whose picture is incomplete, and during creation, when the rows have just
    // been loaded.
    if (!interrompido && !criando && banco) {
        TTransacao transacao(banco.Valor());
        if (transacao.Inicio()) {
            LimpezaFinal(ex, banco.Valor(), exercicio, ultimaPasta, ultimoAno);
            const ResultadoSimples c = transacao.Confirmar();
            if (!c)
                RegistrarLog(kOrigem, QStringLiteral("Limpeza"),
                             QStringLiteral("Erro : ") + c.Erro());
        }
    }

    // Closing steps, whatever happened above.
    if (progresso) {
        progresso->DefinirTexto(QString());
        progresso->DefinirPasso(0);
    }
    TSituacaoRfb::AtualizarSituacaRFBApi(ex, QString(), 0);
    // One lost slice or row is enough to keep the old stamp. A single-year run stores the user
    // stamp (2) and a full one the general stamp (1), which Carimbo later weighs by kind.
    if (!perdido)
        GravaUltimaAtualizacao(inicio, anoUnico ? 2 : 1);
    LiberarAtualizacao(QString());
    return resultado;
}

bool TCargaContribuintesRFB::ValidaAtualicaoCPF(const TExercicio& ex, const QString& cpf,
                                                const QString& pastaDados, int tipo,
                                                const QString& arquivo)
{
    // Reads the stamps on each call and asks the database for the summary; for a list of taxpayers
    // ContarAtualizacoesCPF does both once.
    return Recarregar(ex, cpf, pastaDados, tipo, arquivo, Carimbo(tipo));
}

int TCargaContribuintesRFB::ContarAtualizacoesCPF(
    const TExercicio& ex, const QList<std::pair<QString, QString>>& cpfsArquivos,
    const QString& pastaDados, int tipo)
{
    const QDateTime carimbo = Carimbo(tipo);
    QSet<QString> comResumo;
    auto q = registro::ConsultarRegistro(
        ex, QStringLiteral("SELECT DISTINCT CPF FROM ResumoDeclaracao WHERE Ano = ?"),
        {tipo == 1 ? ex.Exercicio() : ex.AnoBase()});
    if (q) {
        while (q.Valor().next())
            comResumo.insert(q.Valor().value(0).toString());
    }
    int n = 0;
    for (const auto& [cpf, arquivo] : cpfsArquivos) {
        // If the query failed, null is passed and not the empty set: an empty set would count each
        // unchanged file as lacking its summary, whereas null makes Recarregar ask for each CPF.
        if (Recarregar(ex, cpf, pastaDados, tipo, arquivo, carimbo, q ? &comResumo : nullptr))
            ++n;
    }
    return n;
}

bool TCargaContribuintesRFB::ValidaInformacaoDash(const TExercicio& ex, const QString& ano,
                                                  const QString& cpf)
{
    // True means that the summary is missing, not that it is there. With a CPF the question is
    // about that taxpayer; with an empty one, whether the year has any summary, for which one row
    // is enough.
    QString sql = QStringLiteral("SELECT 1 FROM ResumoDeclaracao WHERE Ano = ?");
    QVariantList valores{ano};
    if (!cpf.isEmpty()) {
        sql += QStringLiteral(" AND CPF = ?");
        valores << cpf;
    }
    auto q = registro::ConsultarRegistro(ex, sql + QStringLiteral(" LIMIT 1"), valores);
    // A failed query also answers true, which leads the callers to reload and not to skip.
    return !q || !q.Valor().next();
}

bool TCargaContribuintesRFB::ValidaAtualicaoIdDeclAnoBase(const TExercicio& ex,
                                                          const QString& arquivoIndice)
{
    if (!Existe(arquivoIndice))
        return false;
    const QDateTime geral = LerCarimbo(UltimaAtualizacaoGeral());
    // With no general stamp there is nothing to compare with, so the index has to be walked. An
    // unchanged index is still walked when the base year has no summary, as after the summaries
    // were removed.
    if (!geral.isValid() || QFileInfo(arquivoIndice).lastModified() > geral)
        return true;
    return ValidaInformacaoDash(ex, ex.AnoBase(), QString());
}

bool TCargaContribuintesRFB::VerificaDeclaracaoIniciada(const TDeclaracao& d, const Valor& extra)
{
    const TResumo& r = d.Resumo();
    const auto& rt = r.RendimentosTributaveisDeducoes();
    const auto& oi = r.OutrasInformacoes();
    const auto& ci = r.CalculoImposto();
    // The part for dependents is taken out of the deductions, so that listing dependents is not
    // enough to count as started. Deductions of 2000, all for dependents, and no income give 2000
    // - 2000 + 0 = 0; with 500 of other deductions the result is 500.
    Valor total = Num(rt.FTotalDeducoes) - Num(rt.FDependentes) + Num(rt.FTotalRendimentos);
    for (const QString* campo :
         {&oi.FTotalImpostoRetidoNaFonte, &oi.FTotalDoacoesCampanhasEleitorais,
          &oi.FRendTributaveisExigibilidadeSuspensa, &oi.FInformacoesConjuge,
          &oi.FImpostoPagoSobreRendaVariavel, &oi.FImpostoPagoME, &oi.FImpostoPagoGCAP,
          &oi.FImpostoDiferidoGCAP, &oi.FImpostoDevidoRendaVariavel, &oi.FImpostoDevidoGCME,
          &oi.FImpostoDevidoGCAP, &oi.FDividasOnusReaisExercicioAnterior, &oi.FDepositosJudiciais,
          &oi.FBensDireitosExercicioAnterior})
        total = total + Num(*campo);
    // Exempt and exclusively taxed income, current debts and current assets weigh twice.
    for (const QString* campo :
         {&oi.FRendIsentosNaoTributaveis, &oi.FRendIsentosTributacaoExclusiva,
          &oi.FDividasOnusReaisExercicioAtual, &oi.FBensDireitosExercicioAtual})
        total = total + Num(*campo) * 2;
    total =
        total + Num(ci.FImpostoRestituir) + Num(ci.FSaldoImpostoPagar) + Num(ci.FDeducaoIncentivo);
    const TDividas& dividas = d.Dividas();
    for (int i = 0; i < dividas.Count(); ++i)
        total = total + Num(dividas.Items(i).FValorPgtoAnual);
    const TAtividadeRural& rural = d.AtividadeRural();
    total = total + Num(rural.Brasil().Dividas().FTotalContraidaAteExercicioAtual)
            + Num(rural.Exterior().Dividas().FTotalContraidaAteExercicioAtual)
            + Num(rural.Bens().FTotalAtual);
    // The extra amounts come from the caller, which may have read them from another year's file,
    // so a declaration with an empty summary can still count as started.
    total = total + d.ValorNegRendaVariavel() + extra;
    // Only zero means not started; a negative total counts as started too.
    return !total.EhZero();
}

bool TCargaContribuintesRFB::GravaUltimaAtualizacao(const QDateTime& momento, int tipo)
{
    // The numbers here name the stamp, not the pass: 1 is the general one and 2 the user's,
    // whereas in a pass 2 stands for the previous program. Any other number stores nothing and
    // gives false.
    if (tipo == 1)
        return GravarUltimaAtualizacaoGeral(momento);
    if (tipo == 2)
        return GravarUltimaAtualizacaoUsuario(momento);
    return false;
}

bool TCargaContribuintesRFB::LiberarAtualizacao(const QString& texto)
{
    // The empty text ends the update, as the load does in its closing steps; any other text is
    // stored as the mark of an update in progress.
    if (texto.isEmpty())
        return EncerrarAtualizacao();
    return GravarConfiguracao(QStringLiteral("Config"), QStringLiteral("Atualizacao"), texto);
}

int TCargaContribuintesRFB::CargasUltimaExecucao()
{
    // While a load is running this is the count so far; a new run starts it again from zero.
    return gCargas;
}
