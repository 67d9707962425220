// Loading and saving the chart layouts through our INI reader and writer.

#include "ConfigGraficos.h"

#include "Log.h"

#include <common/Documentos.h>
#include <platform/ArquivoIni.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <span>

namespace {

const QString ORIGEM = QStringLiteral("unRotinasComuns");

// One group of the record: its section, where its fields lie, its position when missing and
// the defaults file's position.
struct TGrupo
{
    const char* secao;
    // A pointer to member, so that one loop can reach a different field of the record for each
    // group through `d.*g.posicao`.
    int TRDadosPosGraficos::*posicao;
    // A function returning a span, because the item arrays are separate members and the span
    // carries each one's length to the loops.
    std::span<int> (*itens)(TRDadosPosGraficos&);
    int posicaoAusente;
    int posicaoPadrao;
};

// Instantiated once for each array member. It needs a record that is not const, which is why the
// saving functions work on a copy.
template <auto Membro>
std::span<int> Itens(TRDadosPosGraficos& d)
{
    return std::span<int>(d.*Membro);
}

// The order matters: the first four rows are matched by index with ITENS_PADRAO, so new groups
// belong at the end. The two numbers differ in use: with no Posicao key Rendimentos reads as 100,
// while a newly written defaults file gives it 262.
const TGrupo GRUPOS[] = {
    {"Rendimentos", &TRDadosPosGraficos::PosRendimentos, &Itens<&TRDadosPosGraficos::RendItem>,
     100, 262},
    {"Pagamentos", &TRDadosPosGraficos::PosPagamentos, &Itens<&TRDadosPosGraficos::PagtoItem>, 200,
     190},
    {"Caixa", &TRDadosPosGraficos::PosCaixa, &Itens<&TRDadosPosGraficos::CxItem>, 300, 210},
    {"ComparativoConjuge", &TRDadosPosGraficos::PosComparativoConjuge,
     &Itens<&TRDadosPosGraficos::CCItem>, 400, 100},
    {"EvolPatr_Decl_Geral", &TRDadosPosGraficos::PosEvolPatr_Decl_Geral,
     &Itens<&TRDadosPosGraficos::DG_Item>, 100, 148},
    {"EvolPatr_Decl_Tipo", &TRDadosPosGraficos::PosEvolPatr_Decl_Tipo,
     &Itens<&TRDadosPosGraficos::DT_Item>, 100, 109},
    {"EvolPatr_Rural_Geral", &TRDadosPosGraficos::PosEvolPatr_Rural_Geral,
     &Itens<&TRDadosPosGraficos::RG_Item>, 100, 102},
    {"EvolPatr_Rural_Tipo", &TRDadosPosGraficos::PosEvolPatr_Rural_Tipo,
     &Itens<&TRDadosPosGraficos::RT_Item>, 100, 100},
    {"EvolSldCaixa", &TRDadosPosGraficos::PosEvolSldCaixa, &Itens<&TRDadosPosGraficos::SCX_Item>,
     100, 378},
    {"EvolAtvRuralBrasil", &TRDadosPosGraficos::PosEvolAtvRuralBrasil,
     &Itens<&TRDadosPosGraficos::ARB_Item>, 100, 288},
    {"EvolAtvRuralExterior", &TRDadosPosGraficos::PosEvolAtvRuralExterior,
     &Itens<&TRDadosPosGraficos::ARE_Item>, 100, 270},
};

// The one-year charts' fixed items in the defaults file (groups 1 to 4).
constexpr int ITENS_PADRAO[4][10] = {
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

QString ChaveItem(size_t n)   // 1 -> "Item01", 100 -> "Item100"
{
    return QStringLiteral("Item%1").arg(static_cast<qulonglong>(n), 2, 10, QLatin1Char('0'));
}

const QString POSICAO = QStringLiteral("Posicao");

// The fallback covers a missing key as well as text that is not a whole number: " 12 " gives 12,
// "abc" gives `padrao`.
int LerInteiro(const TArquivoIni& ini, const QString& secao, const QString& chave, int padrao)
{
    if (!ini.ExisteChave(secao, chave))
        return padrao;
    bool ok = false;
    const int v = ini.Ler(secao, chave).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// `passo` names the calling function in the log; the same error text goes to the log and to the
// caller.
ResultadoSimples Salvar(TArquivoIni& ini, const QString& arquivo, const QString& passo)
{
    const ResultadoSimples gravacao = ini.Salvar(arquivo);
    if (gravacao)
        return {};
    const QString erro = QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                             .arg(QDir::toNativeSeparators(arquivo), gravacao.Erro());
    RegistrarLog(ORIGEM, passo, QStringLiteral("Erro : ") + erro);
    return ResultadoSimples::Falha(erro);
}

// Logs under GetConfigGraficos, the only function here that calls it.
ResultadoSimples CriarPasta(const QString& pastaAno)
{
    const QString pasta = PastaConfigGraficos(pastaAno);
    if (QFileInfo(pasta).isDir() || QDir().mkpath(pasta))
        return {};
    const QString erro =
        QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(pasta));
    RegistrarLog(ORIGEM, QStringLiteral("GetConfigGraficos"), QStringLiteral("Erro : ") + erro);
    return ResultadoSimples::Falha(erro);
}

}   // namespace

QString PastaConfigGraficos(const QString& pastaAno)
{
    return pastaAno + QStringLiteral("/ConfigGraficos");
}

QString ArquivoConfigGraficosPadrao(const QString& pastaAno)
{
    return PastaConfigGraficos(pastaAno) + QStringLiteral("/ConfigGraficos_Padrao.ini");
}

QString ArquivoConfigGraficosContrib(const QString& pastaAno, const QString& cpf)
{
    // An empty path marks an unusable CPF. GetConfigGraficos then falls back to the defaults file,
    // and SetConfigGraficosContrib refuses to write.
    if (!CpfDeOnzeDigitos(cpf))
        return {};
    return PastaConfigGraficos(pastaAno) + QStringLiteral("/ConfigGraficos_") + cpf
           + QStringLiteral(".ini");
}

ResultadoSimples GetConfigGraficos(const QString& pastaAno, const QString& tipo,
                                   const QString& cpf, TRDadosPosGraficos& d)
{
    // A folder failure does not end the function: it is kept in `r` and returned last, after `d`
    // has been filled. The caller can therefore use `d` even when the result is a failure.
    ResultadoSimples r = CriarPasta(pastaAno);
    QString arquivo;
    // Only type "C" looks for the taxpayer's own file; every other type, or a taxpayer without a
    // file, uses the defaults.
    if (tipo == u"C") {
        const QString proprio = ArquivoConfigGraficosContrib(pastaAno, cpf);
        if (!proprio.isEmpty() && QFileInfo::exists(proprio))
            arquivo = proprio;
    }
    if (arquivo.isEmpty()) {
        arquivo = ArquivoConfigGraficosPadrao(pastaAno);
        // The defaults file is created on first use, and not attempted when the folder is
        // unavailable. The items of groups 5 to 11 are taken from `d` as the caller passed it, so
        // `d` must be initialised on entry.
        if (r && !QFileInfo::exists(arquivo))
            r = SetConfigGraficosPadrao(pastaAno, d);
    }

    TArquivoIni ini;
    // A failed load is logged but does not change the result.
    if (const ResultadoSimples lido = ini.Carregar(arquivo); !lido)
        RegistrarLog(ORIGEM, QStringLiteral("GetConfigGraficos"),
                     QStringLiteral("Erro : ") + lido.Erro());
    for (const TGrupo& g : GRUPOS) {
        const QString secao = QString::fromUtf8(g.secao);
        d.*g.posicao = LerInteiro(ini, secao, POSICAO, g.posicaoAusente);
        const std::span<int> itens = g.itens(d);
        // Only the value 1 counts as on; 0, 2, text or a missing key all give 0. Keys count from 1
        // and the array from 0, so Item03 fills itens[2].
        for (size_t i = 0; i < itens.size(); ++i)
            itens[i] = LerInteiro(ini, secao, ChaveItem(i + 1), 0) == 1 ? 1 : 0;
    }
    return r;
}

ResultadoSimples SetConfigGraficosContrib(const QString& pastaAno, const QString& cpf,
                                          const TRDadosPosGraficos& dados)
{
    const QString arquivo = ArquivoConfigGraficosContrib(pastaAno, cpf);
    if (arquivo.isEmpty()) {
        const QString erro =
            QStringLiteral("O CPF \"%1\" não identifica um contribuinte para gravar a "
                           "disposição dos gráficos.")
                .arg(cpf);
        RegistrarLog(ORIGEM, QStringLiteral("SetConfigGraficosContrib"),
                     QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(erro);
    }
    TArquivoIni ini;
    // The existing file is loaded first so that its other content is kept, and a file that cannot
    // be read is left alone instead of being overwritten.
    if (const ResultadoSimples lido = ini.Carregar(arquivo); !lido) {
        RegistrarLog(ORIGEM, QStringLiteral("SetConfigGraficosContrib"),
                     QStringLiteral("Erro : ") + lido.Erro());
        return lido;
    }
    // The spans below only read.
    TRDadosPosGraficos d = dados;
    for (const TGrupo& g : GRUPOS) {
        const QString secao = QString::fromUtf8(g.secao);
        ini.Gravar(secao, POSICAO, QString::number(d.*g.posicao));
        const std::span<int> itens = g.itens(d);
        // Values are stored as they are, but reading reduces them to 0 or 1, so an item holding 2
        // comes back as 0.
        for (size_t i = 0; i < itens.size(); ++i)
            ini.Gravar(secao, ChaveItem(i + 1), QString::number(itens[i]));
    }
    return Salvar(ini, arquivo, QStringLiteral("SetConfigGraficosContrib"));
}

ResultadoSimples SetConfigGraficosPadrao(const QString& pastaAno, const TRDadosPosGraficos& atuais)
{
    const QString arquivo = ArquivoConfigGraficosPadrao(pastaAno);
    TArquivoIni ini;
    if (const ResultadoSimples lido = ini.Carregar(arquivo); !lido) {
        RegistrarLog(ORIGEM, QStringLiteral("SetConfigGraficosPadrao"),
                     QStringLiteral("Erro : ") + lido.Erro());
        return lido;
    }
    TRDadosPosGraficos d = atuais;
    for (size_t n = 0; n < std::size(GRUPOS); ++n) {
        const TGrupo& g = GRUPOS[n];
        const QString secao = QString::fromUtf8(g.secao);
        // Takes the fixed default position, not the one in `atuais`, from which only items of the
        // later groups are used.
        ini.Gravar(secao, POSICAO, QString::number(g.posicaoPadrao));
        const std::span<int> correntes = g.itens(d);
        // Exactly ten items are written for each group, so each array from the fifth group on
        // needs at least ten elements. Caixa, with n = 2, gets Posicao 210, Item01 to Item05 as 1
        // and Item06 to Item10 as 0; EvolPatr_Decl_Geral, with n = 4, gets Posicao 148 and the
        // current items.
        for (size_t i = 0; i < 10; ++i)
            ini.Gravar(secao, ChaveItem(i + 1),
                       QString::number(n < 4 ? ITENS_PADRAO[n][i] : correntes[i]));
    }
    return Salvar(ini, arquivo, QStringLiteral("SetConfigGraficosPadrao"));
}

ResultadoSimples
AlterarConfigGraficosContrib(const QString& pastaAno, const QString& cpf,
                             const std::function<void(TRDadosPosGraficos&)>& alterar)
{
    TRDadosPosGraficos d;
    // A failure is only logged, because `d` has been filled all the same and the change can still
    // be applied.
    if (const ResultadoSimples lido = GetConfigGraficos(pastaAno, QStringLiteral("C"), cpf, d);
        !lido)
        RegistrarLog(ORIGEM, QStringLiteral("AlterarConfigGraficosContrib"),
                     QStringLiteral("Erro : ") + lido.Erro());
    // Calling an empty std::function would throw. Without a change the layout just read is still
    // saved, which gives a taxpayer without a file a copy of the defaults.
    if (alterar)
        alterar(d);
    // An invalid CPF gets this far with the default layout and is turned down here, so the caller
    // receives that error.
    return SetConfigGraficosContrib(pastaAno, cpf, d);
}
