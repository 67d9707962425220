// The issue run of fee receipts.
#include "TEmissaoRecibos.h"

#include "TPaginasRecibo.h"

#include <billing/calculo/ContarItensFaturamento.h>
#include <billing/calculo/TFaturamentoAnual.h>
#include <billing/calculo/TUnificacaoFaturamento.h>
#include <billing/honorarios/THonorario.h>
#include <billing/honorarios/TPreco.h>
#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>
#include <registry/TContribuinte.h>

#include <data/Tdm.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>
#include <vector>

// Composes fee receipts and writes them as one PDF per taxpayer, plus a batch PDF when a run
// yields more than one. Emitir checks the ticked rows, has the annual fees recomputed in blocks
// and, as each block is committed, passes its rows to Compor, which joins registry, price table,
// fee record and declaration into a TReciboHonorario. Rows the refresh did not reach are composed
// afterwards from what is stored. FUnificacao is shared by the refresh and by Compor, so both work
// from the same unification data.
const QString TEmissaoRecibos::SEM_TABELA = QStringLiteral("Sem tabela definida");
const QString TEmissaoRecibos::MENSAGEM_SELECIONE =
    QStringLiteral("Selecione os contribuintes para a emissão do recibo de honorários.");
const QString TEmissaoRecibos::MENSAGEM_SEM_TABELA =
    QStringLiteral("Contribuinte(s) sem tabela de preço atribuida, não será\n"
                   "emitido o recibo, acesse o menu \"Dados dos Contribuintes\"\n"
                   "e atribua uma tabela de preço.");
const QString TEmissaoRecibos::PERGUNTA_PROSSEGUIR =
    QStringLiteral("Deseja prosseguir com a geração do(s) recibo(s)? [Sim / Não]");
const QString TEmissaoRecibos::MENSAGEM_TIPO_PAGTO =
    QStringLiteral("Selecione o Tipo de Pagamento para apresentar impresso no(s) Recibo(s)");
const QString TEmissaoRecibos::MENSAGEM_NAO_GERADO =
    QStringLiteral("Atenção o arquivo PDF não foi gerado. Verifique se o arquivo encontra-se "
                   "aberto e depois gere novamente.");
const QString TEmissaoRecibos::MENSAGEM_ERRO_PDF = QStringLiteral("Erro ao gerar o pdf");

namespace {

const QString ORIGEM = QStringLiteral("TEmissaoRecibos");

// The table column carries a display text, so a row without a table is recognised by comparing
// that text, trimmed, with SEM_TABELA.
bool ComTabela(const TLinhaEmissao& l)
{
    return l.Marcada && l.Tabela.trimmed() != TEmissaoRecibos::SEM_TABELA;
}

// Logs the bare cause and answers the fixed message with the cause on a second line, so the log
// and the screen tell the same story.
ResultadoSimples ErroPdf(const QString& causa)
{
    RegistrarLog(ORIGEM, QStringLiteral("GerarPdf"), causa);
    return ResultadoSimples::Falha(TEmissaoRecibos::MENSAGEM_ERRO_PDF + QStringLiteral("\r\n")
                                   + causa);
}

}   // namespace

// A null `unificacao` gets an instance of its own for the same exercise. `perguntar` may be empty,
// which Emitir takes as a "no".
TEmissaoRecibos::TEmissaoRecibos(const TExercicio& exercicio, IDecisoesFaturamento& decisoes,
                                 std::function<bool(const QString&)> perguntar,
                                 std::shared_ptr<IUnificacaoFaturamento> unificacao)
    : FExercicio(exercicio), FDecisoes(decisoes), FPerguntar(std::move(perguntar)),
      FUnificacao(unificacao ? std::move(unificacao)
                             : std::make_shared<TUnificacaoFaturamento>(exercicio))
{}

// Only the digits of the CPF enter the folder and the name, so a punctuated and a bare CPF lead to
// the same file. A failure to get the folder is passed on unchanged.
Resultado<QString> TEmissaoRecibos::CaminhoRecibo(const TExercicio& exercicio, const QString& cpf)
{
    const QString digitos = ApenasNumeros(cpf);
    const Resultado<QString> pasta = exercicio.PastaPDFs(digitos);
    if (!pasta)
        return pasta;
    return QDir(pasta.Valor())
        .filePath(QStringLiteral("rec_honorario_") + exercicio.Exercicio() + u'_' + digitos
                  + QStringLiteral(".PDF"));
}

// The name depends on the exercise alone, so each run's batch takes the place of the previous one.
QString TEmissaoRecibos::CaminhoLote(const TExercicio& exercicio)
{
    return QDir(DiretorioRelatoriosCartas())
        .filePath(QStringLiteral("rec_honorario_") + exercicio.Exercicio()
                  + QStringLiteral("_LOTE.PDF"));
}

Resultado<TReciboHonorario>
TEmissaoRecibos::Compor(const QString& cpf, const TOpcoesRecibo& opcoes, TEntradaRecibo* entrada)
{
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    // A failed read of the parameters is logged and does not stop the receipt, which goes on with
    // what FEscritorio holds.
    if (!p)
        RegistrarLog(ORIGEM, QStringLiteral("Parâmetros"), p.Erro());
    return Compor(cpf, opcoes, parametros.FEscritorio, entrada);
}

// Gathers everything one receipt needs, then calculates it. A missing registry entry or price
// table refuses the receipt, while a missing declaration or an unreadable logo only leaves it
// poorer. `lida` spares a second read of the declaration, and when it is null the taxpayer's file
// is looked up here.
Resultado<TReciboHonorario>
TEmissaoRecibos::Compor(const QString& cpfLinha, const TOpcoesRecibo& opcoes,
                        const TEscritorio& esc, TEntradaRecibo* entrada, const TDeclaracao* lida)
{
    using R = Resultado<TReciboHonorario>;
    const QString cpf = ApenasNumeros(cpfLinha);
    const QString exercicio = FExercicio.Exercicio();
    const QString anoBase = FExercicio.AnoBase();

    TContribuinte contribuinte(FExercicio);
    Resultado<QString> id = contribuinte.PesquisarCpf(cpfLinha);
    // The CPF is searched as the row spells it and then by digits alone, but only when the two
    // differ. An empty id means not found, which is kept apart from a failed search.
    if (id && id.Valor().isEmpty() && cpfLinha != cpf)
        id = contribuinte.PesquisarCpf(cpf);
    if (!id)
        return R::Falha(id.Erro());
    if (id.Valor().isEmpty())
        return R::Falha(QStringLiteral("O contribuinte %1 não está cadastrado.").arg(cpfLinha));

    TPreco preco(FExercicio);
    if (!preco.LerContribuinte(anoBase, id.Valor().toLongLong()))
        return R::Falha(QStringLiteral("O contribuinte %1 não tem tabela de preço do ano-base "
                                       "%2.")
                            .arg(cpfLinha, anoBase));
    THonorario honorario;
    // The answer is not checked: a taxpayer without a fee record still gets a receipt, with
    // `honorario` as the search leaves it.
    honorario.PesquisaCpfAnoBase(FExercicio, cpf, anoBase);

    // The declaration the run's refresh read, or the taxpayer's own read now.
    std::optional<TDeclaracao> propria;
    if (!lida) {
        // Starts as an empty declaration and stays so when no file is found. Being held in
        // `propria`, it lives until the method returns, as long as `lida` points to it.
        propria.emplace(QString());
        const QString arquivo = BuscaDiretorioXML(FExercicio.AnoTrabalho(), exercicio, cpf, false);
        if (!arquivo.isEmpty() && propria->CarregarXml(arquivo) != 0)
            RegistrarLog(ORIGEM, QStringLiteral("Declaração"), propria->ErroCarga());
        lida = &*propria;
    }
    const TDeclaracao& declaracao = *lida;

    TReciboHonorario r;
    r.Cpf = cpf;
    r.Cabecalho = {esc.FNome, esc.FEndereco + QStringLiteral(" - ") + esc.FBairro,
                   esc.FMunicipio + QStringLiteral(" - ") + esc.FEstado
                       + QStringLiteral(" - CEP: ") + esc.FCep,
                   QStringLiteral("CNPJ / CPF Nº ") + esc.FCnpj + QStringLiteral("   -   CRC Nº ")
                       + esc.FCrc + QStringLiteral("  -  Telefone: ") + esc.FTelefone};
    if (!esc.FLogo.isEmpty()) {
        // The image is decoded only to learn whether it can be read; the receipt carries the
        // original bytes.
        if (QImage::fromData(esc.FLogo).isNull()) {
            const QString aviso = QStringLiteral("Não foi possível ler o logotipo do escritório "
                                                 "%1; os recibos saem sem logotipo.")
                                      .arg(esc.FArquivoLogo);
            RegistrarLog(ORIGEM, QStringLiteral("Logotipo"), aviso);
            r.Pagamento.Avisos << aviso;
        } else {
            r.Logo = esc.FLogo;
        }
    }
    if (honorario.DataVencimento.isValid())
        r.Vencimento = QStringLiteral("Vencimento: ")
                       + honorario.DataVencimento.toString(QStringLiteral("dd/MM/yyyy"));

    const TDadosContribuinte& dc = declaracao.DadosContribuinte();
    const TIdentificador& ident = declaracao.Identificador();
    r.Endereco = dc.TipoLogradouro() + u' ' + dc.Logradouro() + QStringLiteral(", ") + dc.Numero()
                 + QStringLiteral(" - ") + dc.Complemento();
    r.BairroCidade = dc.Bairro() + QStringLiteral(" - CEP: ") + dc.Cep() + QStringLiteral(" - ")
                     + dc.MunicipioDescricao() + QStringLiteral(" - ") + dc.UF();
    // Name and CPF come from the same source: the declaration when it has a name, otherwise the
    // registry, whose CPF still has to be formatted.
    if (ident.nome().trimmed().isEmpty()) {
        r.Nome = contribuinte.FNome;
        r.LinhaCpf = QStringLiteral(" CPF Nº ") + FormataDoc(contribuinte.FCpf);
    } else {
        r.Nome = ident.nome();
        r.LinhaCpf = QStringLiteral(" CPF Nº ") + ident.cpf();
    }

    TEntradaRecibo e;
    e.Quantidades = ContarItensFaturamento(declaracao, anoBase.toInt());
    e.Simulacoes = FUnificacao->Simulacoes(cpf);
    e.TemUnificacao = FUnificacao->TemUnificacao(cpf);
    e.GerouRAC = contribuinte.FGerouRAC.trimmed() == QStringLiteral("S");
    e.GerouEP = contribuinte.FGerouEP.trimmed() == QStringLiteral("S");
    e.Precos = preco.Precos();
    // A negative number of hours counts as none, so it cannot lower the price.
    e.QtdeHoras = std::max(0, honorario.QtdeHoras);
    e.FatorSVM = honorario.ValorFatorSVM;
    e.FixoHonorario = honorario.ValorFixo;
    e.PorcentagemDesconto = honorario.PorcentagemDesconto;
    e.ValorDesconto = honorario.ValorDesconto;
    e.FixoCadastro = ConverteString(contribuinte.FValorFixo);
    e.ControlarMinimo = esc.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    e.Irf = esc.FIrf;
    e.Completa = opcoes.Completa;
    e.Exercicio = exercicio;
    // The inputs are copied out before Calcular so that the annual screen's receipt can price them
    // again by its own rules.
    if (entrada)
        *entrada = e;
    const ResultadoSimples calculado = r.Calcular(e);
    if (!calculado)
        return R::Falha(QStringLiteral("Recibo de %1: %2").arg(r.Nome, calculado.Erro()));

    // The payment text needs r.Liquido, so it is built only after Calcular has succeeded.
    if (opcoes.ExibirNoRecibo) {
        const QStringList avisos = r.Pagamento.Avisos;
        r.Pagamento.Montar(opcoes.TiposPagto, r.Liquido, esc.FMunicipio, r.Nome,
                           [this](const QString& apelido) {
                               return LerTipoPagtoPorApelido(FExercicio, apelido);
                           });
        // The logo warning was held aside across Montar and goes back in front, so it survives
        // even if Montar starts the list afresh.
        r.Pagamento.Avisos = avisos + r.Pagamento.Avisos;
    }
    return r;
}

// Refusals come first, before anything is written: nothing ticked, no ticked row with a table, or
// payment asked for without a type. Then come the fee refresh with its receipts, the rows left
// over and finally the batch file. A failure in one row ends the run, and the files already
// written stay on disk.
Resultado<TResultadoEmissao> TEmissaoRecibos::Emitir(const QList<TLinhaEmissao>& linhas,
                                                     const TOpcoesRecibo& opcoes,
                                                     IProgresso& progresso)
{
    using R = Resultado<TResultadoEmissao>;
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ORIGEM, QStringLiteral("Parâmetros"), p.Erro());

    int marcadas = 0;
    int comTabela = 0;
    for (const TLinhaEmissao& l : linhas) {
        marcadas += l.Marcada ? 1 : 0;
        comTabela += ComTabela(l) ? 1 : 0;
    }
    if (marcadas == 0)
        return R::Falha(MENSAGEM_SELECIONE);
    if (comTabela == 0)
        return R::Falha(MENSAGEM_SEM_TABELA);
    TResultadoEmissao resultado;
    // With five rows ticked and three having a table, the user is asked whether to go on with the
    // three. A "no" is a normal result marked Desistiu, not a failure.
    if (comTabela < marcadas
        && !(FPerguntar && FPerguntar(MENSAGEM_SEM_TABELA + u'\n' + PERGUNTA_PROSSEGUIR))) {
        resultado.Desistiu = true;
        return resultado;
    }
    if (opcoes.ExibirNoRecibo && opcoes.TiposPagto.isEmpty())
        return R::Falha(MENSAGEM_TIPO_PAGTO);

    // With single copies and no payment text, two taxpayers share a batch page: five receipts make
    // two paired pages and one page with a single copy.
    const bool emPares = !opcoes.DuasVias && !opcoes.ExibirNoRecibo;
    TPaginasRecibo lote;
    std::optional<TReciboHonorario> aguardando;   // copy A of a page waiting for copy B
    int passo = 0;
    progresso.DefinirTotal(comTabela);

    // The ticked rows with a table, in order, each with its CPF ("" when it has none).
    struct TItem
    {
        const TLinhaEmissao* Linha;
        QString Cpf;
    };
    std::vector<TItem> itens;
    QStringList cpfs;
    for (const TLinhaEmissao& linha : linhas) {
        if (!ComTabela(linha))
            continue;
        // Linha points into `linhas`, which outlives the run. A row without a CPF stays in `itens`
        // to keep the order and the progress count, but is left out of `cpfs`.
        itens.push_back({&linha, ApenasNumeros(CPFSemTraco(linha.Cpf))});
        if (!itens.back().Cpf.isEmpty())
            cpfs << itens.back().Cpf;
    }
    // Two separate ways to stop: `falha` makes the whole run answer an error, while `cancelado`
    // still returns the files written so far and their batch.
    std::optional<R> falha;
    bool cancelado = false;
    // One row: its receipt composed (from `declaracao` when the refresh read it), written as its
    // own file and added to the batch pages. False ends the run (cancelled, or `falha`).
    const auto emitir = [&](const TItem& item, const TDeclaracao* declaracao) -> bool {
        if (progresso.Cancelado()) {
            cancelado = true;
            return false;
        }
        const TLinhaEmissao& linha = *item.Linha;
        // The step advances before the CPF is tested, because the total given to the progress also
        // counts rows without one.
        progresso.DefinirPasso(passo++);
        if (item.Cpf.isEmpty())
            return true;
        progresso.DefinirTexto(linha.Nome);

        const Resultado<TReciboHonorario> recibo =
            Compor(linha.Cpf, opcoes, parametros.FEscritorio, nullptr, declaracao);
        if (!recibo) {
            falha = R::Falha(ErroPdf(recibo.Erro()).Erro());
            return false;
        }
        const TReciboHonorario& r = recibo.Valor();
        resultado.Avisos << r.Pagamento.Avisos;

        // The taxpayer's own file.
        const Resultado<QString> caminho = CaminhoRecibo(FExercicio, r.Cpf);
        if (!caminho) {
            falha = R::Falha(ErroPdf(caminho.Erro()).Erro());
            return false;
        }
        TPaginasRecibo proprio;
        ResultadoSimples pg;
        // With payment text each copy takes a page of its own, so two copies mean two pages.
        // Without it, two copies share one page and a single copy stands alone.
        if (opcoes.ExibirNoRecibo || !opcoes.DuasVias) {
            pg = proprio.UmaVia(r);
            if (pg && opcoes.DuasVias)
                pg = proprio.UmaVia(r);
        } else {
            pg = proprio.DuasVias(r, &r);
        }
        if (!pg) {
            falha = R::Falha(ErroPdf(pg.Erro()).Erro());
            return false;
        }
        const ResultadoSimples gravado = proprio.Gravar(caminho.Valor());
        if (!gravado) {
            RegistrarLog(ORIGEM, QStringLiteral("Gravar"), gravado.Erro());
            falha = R::Falha(MENSAGEM_NAO_GERADO + u' ' + gravado.Erro());
            return false;
        }
        // Listed only once the file is on disk; the size of this list later decides whether a
        // batch is written.
        resultado.Arquivos << caminho.Valor();

        // The batch pages.
        ResultadoSimples pl;
        if (emPares) {
            if (aguardando) {
                // `aguardando` holds the previous taxpayer's receipt, which is printed first,
                // beside the current one. It is then emptied so that the next receipt opens a new
                // pair.
                pl = lote.DuasVias(*aguardando, &r);
                aguardando.reset();
            } else {
                // A copy is needed here, since `r` refers to a local receipt that is gone when
                // this call returns.
                aguardando = r;
            }
        } else if (opcoes.ExibirNoRecibo) {
            pl = lote.UmaVia(r);
            if (pl && opcoes.DuasVias)
                pl = lote.UmaVia(r);
        } else {
            pl = lote.DuasVias(r, &r);
        }
        if (!pl) {
            falha = R::Falha(ErroPdf(pl.Erro()).Erro());
            return false;
        }
        return true;
    };

    // The annual fees recomputed and stored first, as their screen does, by the batch refresh
    // (one durable commit per 250 taxpayers); after each commit its taxpayers' receipts are
    // composed from the records it stored and the declarations it read, with no transaction
    // open while the files are written.
    std::size_t proximo = 0;
    TFaturamentoAnual::TOpcoesLote refresco;
    refresco.Unificacao = FUnificacao;
    // Matches results to rows by position, so the refresh has to report the taxpayers in the order
    // of `cpfs`. With rows A, one without CPF, and B, the results A and B emit A, pass over the
    // empty row and then emit B.
    refresco.AoConfirmar = [&](const std::vector<TFaturamentoAnual::TRecarregado>& feitos) {
        for (const TFaturamentoAnual::TRecarregado& f : feitos) {
            while (proximo < itens.size() && itens[proximo].Cpf.isEmpty()) {
                // `proximo` moves on before the row is emitted, so a row that failed is not tried
                // again by the loop after the refresh.
                if (!emitir(itens[proximo++], nullptr))
                    return false;
            }
            // More results than rows ends the refresh instead of reading past the end of `itens`.
            if (proximo >= itens.size() || !emitir(itens[proximo++], f.Declaracao))
                return false;
        }
        return true;
    };
    // Each year's data folder listed and its index read once for the rows composed alone.
    const TPassagemDadosIrpf passagem;
    if (!cpfs.isEmpty()) {
        const auto refrescados = TFaturamentoAnual::RecarregarLote(
            FExercicio, cpfs, FExercicio.Exercicio(), FDecisoes, 250, refresco);
        // A failed refresh is only logged; the remaining rows are still issued by the loop below.
        if (!refrescados)
            RegistrarLog(ORIGEM, QStringLiteral("Faturamento"), refrescados.Erro());
    }
    // The rows the batch did not reach: those after the last CPF, or all the rest when it could
    // not go on (their fees stay as stored).
    while (!cancelado && !falha && proximo < itens.size()) {
        if (!emitir(itens[proximo++], nullptr))
            break;
    }
    // Tested before the batch is built, so a failed run leaves any earlier batch file as it was.
    if (falha)
        return *falha;
    progresso.DefinirPasso(passo);
    // The same office logo is read for each receipt, so an unreadable one would otherwise repeat
    // its warning once per taxpayer.
    resultado.Avisos.removeDuplicates();

    // A receipt still waiting for its pair (the last one, or the run was cancelled) reaches
    // the batch on a one-copy page.
    if (aguardando) {
        const ResultadoSimples pl = lote.UmaVia(*aguardando);
        if (!pl)
            return R::Falha(ErroPdf(pl.Erro()).Erro());
    }
    const QString arquivoLote = CaminhoLote(FExercicio);
    // A single receipt already has its own file, so the batch is written only from two upwards.
    // After a cancelled run it holds the receipts finished until then.
    if (resultado.Arquivos.size() > 1) {
        QDir().mkpath(QFileInfo(arquivoLote).absolutePath());
        const ResultadoSimples gravado = lote.Gravar(arquivoLote);
        if (!gravado) {
            RegistrarLog(ORIGEM, QStringLiteral("Lote"), gravado.Erro());
            return R::Falha(MENSAGEM_NAO_GERADO + u' ' + gravado.Erro());
        }
        resultado.Lote = arquivoLote;
    } else if (QFile::exists(arquivoLote) && !QFile::remove(arquivoLote)) {
        // An old batch of another run is not this run's; it goes when it can.
        RegistrarLog(
            ORIGEM, QStringLiteral("Lote"),
            QStringLiteral("Não foi possível remover o lote anterior %1.").arg(arquivoLote));
    }
    return resultado;
}

// Maps each CPF, spelled as stored, to whether its analysis is closed, reading the table in a
// single query. A database failure is answered as an error, so an empty map means that there are
// no taxpayers.
Resultado<QHash<QString, bool>> TEmissaoRecibos::AnalisesFechadas(const TExercicio& exercicio)
{
    using R = Resultado<QHash<QString, bool>>;
    auto banco = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return R::Falha(banco.Erro());
    QSqlQuery q(banco.Valor());
    if (!q.exec(QStringLiteral("SELECT Cpf, Fechado FROM Contribuinte ORDER BY Nome"))) {
        const QString erro = Tdm::MensagemErro(q.lastError(), banco.Valor());
        RegistrarLog(ORIGEM, QStringLiteral("AnalisesFechadas"), erro);
        return R::Falha(erro);
    }
    QHash<QString, bool> fechadas;
    while (q.next()) {
        const QString cpf = q.value(0).toString();
        // When a CPF appears in several rows, the first by name decides: rows with Fechado 1 and
        // then 0 give true.
        if (!fechadas.contains(cpf))
            fechadas.insert(cpf, q.value(1).toInt() != 0);
    }
    return fechadas;
}
