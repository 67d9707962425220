// What the previous exercise's fee of a taxpayer comes to, read only.
#include "TFaturamentoAnoAnterior.h"

#include "ContarItensFaturamento.h"
#include "TUnificacaoFaturamento.h"

#include <billing/honorarios/THonorario.h>
#include <billing/precos/TPrecos.h>
#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TParametros.h>
#include <data/legado/TPrecoXML.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <registry/TValidacaoContribuinte.h>

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

using G = TGradeFaturamento;

// The taxpayer's factor, fixed value, discount and evolution-report flag from the old
// taxpayer store of that year, read without touching the file.
THonorario EntradasDoArquivo(const QString& arquivo, const QString& cpf, bool& gerouEP)
{
    // Each early return below hands back this record as constructed, with gerouEP already false,
    // so a year without a store and a taxpayer not listed in it are priced alike.
    THonorario h;
    gerouEP = false;
    if (!QFileInfo::exists(arquivo))
        return h;
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_file(QFile::encodeName(arquivo).constData(), pugi::parse_default);
    if (!r) {
        RegistrarLog(QStringLiteral("TFaturamentoAnoAnterior"), QDir::toNativeSeparators(arquivo),
                     QString::fromUtf8(r.description()));
        return h;
    }
    // pugixml answers a missing node with a null handle whose own child() is null too, so a store
    // without the list simply skips the loop.
    const pugi::xml_node lista = doc.document_element().child("Contribuintes");
    for (pugi::xml_node c = lista.child("Contribuinte"); c; c = c.next_sibling("Contribuinte")) {
        // The CPF is compared as plain text, so it must be written in the store exactly as the
        // caller holds it. The break at the end makes the first match count and ignores later
        // duplicates.
        if (QString::fromUtf8(c.attribute("cpf").value()) != cpf)
            continue;
        // An absent attribute reads as an empty string in pugixml, never as a null pointer, so
        // ConverteString is handed text in either case.
        auto valor = [&](const char* nome) {
            return ConverteString(QString::fromUtf8(c.attribute(nome).value()));
        };
        h.ValorFatorSVM = valor("fatorSVM");
        h.ValorFixo = valor("valorFixo");
        h.PorcentagemDesconto = valor("descontoPorcentagem");
        h.ValorDesconto = valor("descontoValor");
        gerouEP = QString::fromUtf8(c.attribute("gerouEP").value()) == QStringLiteral("S");
        break;
    }
    return h;
}

// The thirteen prices and the minimum of that year's old price list, read through its store. A
// missing file is not made here (this window writes nothing): it prices nothing, as the zeros of
// a new one would.
TPrecos PrecosDoArquivo(const QString& arquivo)
{
    TPrecos p;
    if (!CaminhoExiste(arquivo)) {
        RegistrarLog(QStringLiteral("TFaturamentoAnoAnterior"), QStringLiteral("Preco.xml"),
                     QStringLiteral("Sem lista de preços em ")
                         + QDir::toNativeSeparators(arquivo));
        return p;
    }
    TPrecoXML lista(arquivo);
    if (!lista.Ler())
        return p;   // logged by the store
    // The position here is the index in TPrecos::Valores: the loop copies entry i to Valores[i],
    // with the minimum in the last of fourteen places. A getter moved in this list would price one
    // service with the price of another.
    const QString valores[] = {lista.VlrFontePagadoraTit(), lista.VlrFontePagadoraDep(),
                               lista.VlrDoacoesPgtos(),     lista.VlrDeclBens(),
                               lista.VlrGanhoCapital(),     lista.VlrRendaVariavel(),
                               lista.VlrImovelRural(),      lista.VlrRendPF(),
                               lista.VlrRendPJESTit(),      lista.VlrRendPJESDep(),
                               lista.VlrSimulacao(),        lista.VlrRelAnalise(),
                               lista.VlrEvolPatrimonial(),  lista.VlrMinino()};
    for (std::size_t i = 0; i < std::size(valores); ++i)
        p.Valores[i] = ConverteString(valores[i]);
    return p;
}

}   // namespace

// Loads nothing: the window stays empty until Calcular runs. The descriptions can be blanked
// because Celula takes column 0 from RotuloLinhaFaturamento and not from the grid.
TFaturamentoAnoAnterior::TFaturamentoAnoAnterior(const TExercicio& exercicio, QString cpf,
                                                 std::shared_ptr<IUnificacaoFaturamento> u)
    : FExercicio(exercicio), FCpf(std::move(cpf)),
      FUnificacao(u ? std::move(u) : std::make_shared<TUnificacaoFaturamento>(exercicio))
{
    FGrade.Montar();
    for (int i = 1; i < G::LINHAS; ++i)
        FGrade(i, G::Descricao).clear();
}

QString TFaturamentoAnoAnterior::AnoAnterior() const
{
    return FExercicio.ExercicioAnterior(1);
}

QString TFaturamentoAnoAnterior::Titulo() const
{
    return QStringLiteral("Recibo de Honorário de ") + AnoAnterior();
}

QString TFaturamentoAnoAnterior::ArquivoDeclaracao() const
{
    // The CPF names folders and files: only a valid one is looked for.
    if (!CpfValido(FCpf))
        return {};
    const QString ano = AnoAnterior();
    // With an empty CPF the search is used for the year's data folder itself; the call at the end
    // passes the CPF to get a file.
    const QString dados = BuscaDiretorioXML(FExercicio.AnoTrabalho(), ano, QString(), false);
    if (dados.isEmpty())
        return {};
    // Comparing the years as text works because both have four digits: "2019" sorts before "2020"
    // and takes ".xml", while "2020" itself takes the longer suffix.
    const QString nome = FCpf
                         + (ano < QStringLiteral("2020") ? QStringLiteral(".xml")
                                                         : QStringLiteral("-0000000000.xml"));
    const QString fixo = QDir(dados).filePath(FCpf + QLatin1Char('/') + nome);
    if (QFileInfo::exists(fixo))
        return fixo;
    return BuscaDiretorioXML(FExercicio.AnoTrabalho(), ano, FCpf, false);
}

QString TFaturamentoAnoAnterior::Celula(int linha, int coluna) const
{
    // LINHAS is 18, so rows 0 to 17 pass. Anything outside gives an empty text and does not reach
    // the grid.
    if (linha < 0 || linha >= LINHAS || coluna < 0 || coluna > 3)
        return {};
    if (linha == 0) {
        static const char* const titulos[] = {"Descrição", "Qtde", "Preço Unitário", "Sub-total"};
        return QString::fromUtf8(titulos[coluna]);
    }
    // The shift by one leaves out the first grid row: window row 1 shows grid row 2, and window
    // row 17 shows grid row 18. Label and value must shift together.
    if (coluna == 0)
        return RotuloLinhaFaturamento(linha + 1, TRotuloFaturamento::Folha);
    return FGrade(linha + 1, coluna);
}

QString TFaturamentoAnoAnterior::TextoTotal() const
{
    return FormatoN(FTotal, 0, 2, Arredonda::MeioParaCima);
}

void TFaturamentoAnoAnterior::Calcular()
{
    // The results are reset before the file is looked for, so a second call that finds no
    // declaration does not keep the figures of the first.
    FCarregada = false;
    FTotal = Valor();
    FMinimo = false;
    FGrade.Montar();
    const QString arquivo = ArquivoDeclaracao();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    TDeclaracao d;
    // A failed load is logged and the calculation goes on with whatever the declaration object
    // then holds.
    if (d.CarregarXml(arquivo) != 0)
        RegistrarLog(QStringLiteral("TFaturamentoAnoAnterior"), arquivo, d.ErroCarga());

    const QString ano = AnoAnterior();
    const QString pasta = QDir(DIR_Exercicio(ano)).filePath(QStringLiteral("Dados"));
    bool gerouEP = false;
    const THonorario entradas =
        EntradasDoArquivo(QDir(pasta).filePath(QStringLiteral("Contribuinte.xml")), FCpf, gerouEP);
    const TPrecos precos = PrecosDoArquivo(QDir(pasta).filePath(QStringLiteral("Preco.xml")));

    // These parameters belong to the current exercise: the minimum control and the FGerouRG flag
    // come from here, while prices, inputs and gerouEP come from the previous year's folder.
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(QStringLiteral("TFaturamentoAnoAnterior"), QStringLiteral("Parâmetros"),
                     p.Erro());
    TEntradaCalculo e;
    e.ControlarMinimo = parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    // The minimum is that of the previous year's price list; only the switch that applies it is a
    // current setting.
    e.MinimoTabela = precos[TPrecos::Minimo];

    FGrade.Preencher(
        ContarItensFaturamentoAnoAnterior(d), FUnificacao->TemUnificacao(FCpf) ? 1 : 0,
        parametros.FGerouRG.trimmed() == QStringLiteral("S"), gerouEP, precos, entradas);
    // No hours row in this window.
    FGrade(G::Hora, G::Qtde) = QStringLiteral("0");
    FGrade(G::Hora, G::Unitario) = QStringLiteral("0,00");
    // The hours cells are overwritten before this call, so the totals are built on zero hours.
    FGrade.TotalizaPrecos();
    const TSaidaCalculo s = CalcularHonorarioAnual(FGrade, e);
    // An error is only logged: total and minimum flag are still taken from the result, and the
    // window counts as loaded.
    if (!s.Erro.isEmpty())
        RegistrarLog(QStringLiteral("TFaturamentoAnoAnterior"), arquivo, s.Erro);
    FTotal = s.Total;
    FMinimo = s.AbaixoDoMinimo;
    FCarregada = true;
}
