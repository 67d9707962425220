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

bool ComTabela(const TLinhaEmissao& l)
{
    return l.Marcada && l.Tabela.trimmed() != TEmissaoRecibos::SEM_TABELA;
}

QString AnoBase()
{
    return QString::number(ATUAL_EXERCICIO().toInt() - 1);
}

ResultadoSimples ErroPdf(const QString& causa)
{
    RegistrarLog(ORIGEM, QStringLiteral("GerarPdf"), causa);
    return ResultadoSimples::Falha(TEmissaoRecibos::MENSAGEM_ERRO_PDF + QStringLiteral("\r\n")
                                   + causa);
}

}   // namespace

TEmissaoRecibos::TEmissaoRecibos(IDecisoesFaturamento& decisoes,
                                 std::function<bool(const QString&)> perguntar,
                                 std::shared_ptr<IUnificacaoFaturamento> unificacao)
    : FDecisoes(decisoes), FPerguntar(std::move(perguntar)),
      FUnificacao(unificacao ? std::move(unificacao) : std::make_shared<TUnificacaoFaturamento>())
{}

Resultado<QString> TEmissaoRecibos::CaminhoRecibo(const QString& cpf)
{
    const QString digitos = ApenasNumeros(cpf);
    const Resultado<QString> pasta = DiretorioGravacaoPDFs(digitos);
    if (!pasta)
        return pasta;
    return QDir(pasta.Valor())
        .filePath(QStringLiteral("rec_honorario_") + ATUAL_EXERCICIO() + u'_' + digitos
                  + QStringLiteral(".PDF"));
}

QString TEmissaoRecibos::CaminhoLote()
{
    return QDir(DiretorioRelatoriosCartas())
        .filePath(QStringLiteral("rec_honorario_") + ATUAL_EXERCICIO()
                  + QStringLiteral("_LOTE.PDF"));
}

Resultado<TReciboHonorario>
TEmissaoRecibos::Compor(const QString& cpf, const TOpcoesRecibo& opcoes, TEntradaRecibo* entrada)
{
    TParametros parametros;
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ORIGEM, QStringLiteral("Parâmetros"), p.Erro());
    return Compor(cpf, opcoes, parametros.FEscritorio, entrada);
}

Resultado<TReciboHonorario> TEmissaoRecibos::Compor(const QString& cpfLinha,
                                                    const TOpcoesRecibo& opcoes,
                                                    const TEscritorio& esc,
                                                    TEntradaRecibo* entrada)
{
    using R = Resultado<TReciboHonorario>;
    const QString cpf = ApenasNumeros(cpfLinha);
    const QString exercicio = ATUAL_EXERCICIO();
    const QString anoBase = AnoBase();

    TContribuinte contribuinte;
    Resultado<QString> id = contribuinte.PesquisarCpf(cpfLinha);
    if (id && id.Valor().isEmpty() && cpfLinha != cpf)
        id = contribuinte.PesquisarCpf(cpf);
    if (!id)
        return R::Falha(id.Erro());
    if (id.Valor().isEmpty())
        return R::Falha(QStringLiteral("O contribuinte %1 não está cadastrado.").arg(cpfLinha));

    TPreco preco;
    if (!preco.LerContribuinte(anoBase, id.Valor().toLongLong()))
        return R::Falha(QStringLiteral("O contribuinte %1 não tem tabela de preço do ano-base "
                                       "%2.")
                            .arg(cpfLinha, anoBase));
    THonorario honorario;
    honorario.PesquisaCpfAnoBase(cpf, anoBase);

    TDeclaracao declaracao{QString()};
    const QString arquivo = BuscaDiretorioXML(exercicio, cpf, false);
    if (!arquivo.isEmpty() && declaracao.CarregarXml(arquivo) != 0)
        RegistrarLog(ORIGEM, QStringLiteral("Declaração"), declaracao.ErroCarga());

    TReciboHonorario r;
    r.Cpf = cpf;
    r.Cabecalho = {esc.FNome, esc.FEndereco + QStringLiteral(" - ") + esc.FBairro,
                   esc.FMunicipio + QStringLiteral(" - ") + esc.FEstado
                       + QStringLiteral(" - CEP: ") + esc.FCep,
                   QStringLiteral("CNPJ / CPF Nº ") + esc.FCnpj + QStringLiteral("   -   CRC Nº ")
                       + esc.FCrc + QStringLiteral("  -  Telefone: ") + esc.FTelefone};
    if (!esc.FLogo.isEmpty()) {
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
    if (entrada)
        *entrada = e;
    const ResultadoSimples calculado = r.Calcular(e);
    if (!calculado)
        return R::Falha(QStringLiteral("Recibo de %1: %2").arg(r.Nome, calculado.Erro()));

    if (opcoes.ExibirNoRecibo) {
        const QStringList avisos = r.Pagamento.Avisos;
        r.Pagamento.Montar(opcoes.TiposPagto, r.Liquido, esc.FMunicipio, r.Nome);
        r.Pagamento.Avisos = avisos + r.Pagamento.Avisos;
    }
    return r;
}

Resultado<TResultadoEmissao> TEmissaoRecibos::Emitir(const QList<TLinhaEmissao>& linhas,
                                                     const TOpcoesRecibo& opcoes,
                                                     IProgresso& progresso)
{
    using R = Resultado<TResultadoEmissao>;
    TParametros parametros;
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
    if (comTabela < marcadas
        && !(FPerguntar && FPerguntar(MENSAGEM_SEM_TABELA + u'\n' + PERGUNTA_PROSSEGUIR))) {
        resultado.Desistiu = true;
        return resultado;
    }
    if (opcoes.ExibirNoRecibo && opcoes.TiposPagto.isEmpty())
        return R::Falha(MENSAGEM_TIPO_PAGTO);

    const bool emPares = !opcoes.DuasVias && !opcoes.ExibirNoRecibo;
    TPaginasRecibo lote;
    std::optional<TReciboHonorario> aguardando;   // copy A of a page waiting for copy B
    int passo = 0;
    progresso.DefinirTotal(comTabela);

    for (const TLinhaEmissao& linha : linhas) {
        if (progresso.Cancelado())
            break;
        if (!ComTabela(linha))
            continue;
        progresso.DefinirPasso(passo++);
        const QString cpf = ApenasNumeros(CPFSemTraco(linha.Cpf));
        if (cpf.isEmpty())
            continue;
        progresso.DefinirTexto(linha.Nome);

        // The annual fee recomputed and stored, as its screen does.
        {
            TFaturamentoAnual faturamento(cpf, ATUAL_EXERCICIO(), FDecisoes, FUnificacao);
            const ResultadoSimples f = faturamento.Recarregar();
            if (!f)
                RegistrarLog(ORIGEM, QStringLiteral("Faturamento"), f.Erro());
        }

        const Resultado<TReciboHonorario> recibo =
            Compor(linha.Cpf, opcoes, parametros.FEscritorio);
        if (!recibo)
            return R::Falha(ErroPdf(recibo.Erro()).Erro());
        const TReciboHonorario& r = recibo.Valor();
        resultado.Avisos << r.Pagamento.Avisos;

        // The taxpayer's own file.
        const Resultado<QString> caminho = CaminhoRecibo(r.Cpf);
        if (!caminho)
            return R::Falha(ErroPdf(caminho.Erro()).Erro());
        TPaginasRecibo proprio;
        ResultadoSimples pg;
        if (opcoes.ExibirNoRecibo || !opcoes.DuasVias) {
            pg = proprio.UmaVia(r);
            if (pg && opcoes.DuasVias)
                pg = proprio.UmaVia(r);
        } else {
            pg = proprio.DuasVias(r, &r);
        }
        if (!pg)
            return R::Falha(ErroPdf(pg.Erro()).Erro());
        const ResultadoSimples gravado = proprio.Gravar(caminho.Valor());
        if (!gravado) {
            RegistrarLog(ORIGEM, QStringLiteral("Gravar"), gravado.Erro());
            return R::Falha(MENSAGEM_NAO_GERADO + u' ' + gravado.Erro());
        }
        resultado.Arquivos << caminho.Valor();

        // The batch pages.
        ResultadoSimples pl;
        if (emPares) {
            if (aguardando) {
                pl = lote.DuasVias(*aguardando, &r);
                aguardando.reset();
            } else {
                aguardando = r;
            }
        } else if (opcoes.ExibirNoRecibo) {
            pl = lote.UmaVia(r);
            if (pl && opcoes.DuasVias)
                pl = lote.UmaVia(r);
        } else {
            pl = lote.DuasVias(r, &r);
        }
        if (!pl)
            return R::Falha(ErroPdf(pl.Erro()).Erro());
    }
    progresso.DefinirPasso(passo);
    resultado.Avisos.removeDuplicates();

    // A receipt still waiting for its pair (the last one, or the run was cancelled) reaches
    // the batch on a one-copy page.
    if (aguardando) {
        const ResultadoSimples pl = lote.UmaVia(*aguardando);
        if (!pl)
            return R::Falha(ErroPdf(pl.Erro()).Erro());
    }
    const QString arquivoLote = CaminhoLote();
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

Resultado<QHash<QString, bool>> TEmissaoRecibos::AnalisesFechadas()
{
    using R = Resultado<QHash<QString, bool>>;
    auto banco = dm().Abrir(EConexao::fdcFiscorCfg);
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
        if (!fechadas.contains(cpf))
            fechadas.insert(cpf, q.value(1).toInt() != 0);
    }
    return fechadas;
}
