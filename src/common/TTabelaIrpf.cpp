// Reading the annual IRPF tables: ";"-separated lines, one header line, amounts in Brazilian
// notation; the shipped files come embedded in the program.

#include "TTabelaIrpf.h"

#include "Log.h"
#include "ModeloAno.h"

#include <platform/Cp1252.h>
#include <platform/TServicosPrograma.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <mutex>

// Turns the two semicolon-separated tables into maps keyed by base year and answers with the rules
// of a single year. Carregar parses the embedded pair first, then lays the office's pair over it;
// both go through DeTextos, which splits the lines, checks the fields and validates the brackets
// before a table is handed out. DoAnoBase joins the two maps and needs the year in both. Failures
// travel as Resultado messages naming the file and, for a bad row, its line. The folder of the
// office's files is a start-up setting, with a fallback when none is installed.
static void RegistrarTabelasIrpf()
{
    // The macro declares the resource's initialiser itself, so it must expand outside any
    // namespace, hence a function at global scope.
    Q_INIT_RESOURCE(TabelasIrpf);
}

const QString TTabelaIrpf::ARQUIVO_FAIXAS = QStringLiteral("irpf-tabela-anual.csv");
const QString TTabelaIrpf::ARQUIVO_LIMITES = QStringLiteral("irpf-limites-anuais.csv");

namespace {

const QString RECURSOS = QStringLiteral(":/irpf/");

// The lines of a file's text with their numbers (1-based), the header and blank lines left out.
struct TLinha
{
    int Numero;
    QStringList Campos;
};

std::vector<TLinha> Linhas(const QString& texto)
{
    std::vector<TLinha> linhas;
    bool primeira = true;
    const QStringList todas = texto.split(u'\n');
    for (qsizetype i = 0; i < todas.size(); ++i) {
        // Trimming also removes the carriage return that a CRLF file leaves at the end of each
        // piece.
        QString l = todas.at(i).trimmed();
        // trimmed() does not remove a byte order mark. Left in place, it would make the year of a
        // headerless first row unreadable, and that row would be dropped as a header.
        if (i == 0 && l.startsWith(QChar(0xFEFF)))
            l = l.mid(1).trimmed();
        if (l.isEmpty())
            continue;
        // Empty fields are kept, so "2024;2025;0,00;;0;0" still has six; a trailing ";" makes a
        // seventh and the row is refused.
        QStringList campos = l.split(u';');
        for (QString& c : campos)
            c = c.trimmed();
        // The header names its columns; data lines start with a year.
        bool ano = false;
        campos.first().toInt(&ano);
        // Only the first non-blank line can be the header. A later line without a year is passed
        // on, and AnoBase refuses it instead of it being skipped silently.
        const bool cabecalho = primeira && !ano;
        primeira = false;
        // Blank lines and the header count in the number, so errors match what a text editor
        // shows.
        if (!cabecalho)
            linhas.push_back({static_cast<int>(i + 1), campos});
    }
    return linhas;
}

// Reads the fields of one line and words its errors. It keeps references only, so the origin text
// and the line must outlive it; DeTextos builds one per loop turn.
class TLeitor
{
public:
    TLeitor(const QString& origem, const TLinha& linha) : FOrigem(origem), FLinha(linha) {}

    QString Erro(const QString& causa) const
    {
        return QStringLiteral("Tabela do imposto de renda em %1, linha %2: %3")
            .arg(FOrigem)
            .arg(FLinha.Numero)
            .arg(causa);
    }
    // The index is not checked here: callers confirm the six fields first.
    const QString& Campo(int i) const { return FLinha.Campos.at(i); }

    std::optional<int> AnoBase(QString& erro) const
    {
        bool ok = false;
        const int ano = Campo(0).toInt(&ok);
        // The length test refuses forms toInt would accept, such as "+2024" or "02024". The top of
        // 9998 keeps the following exercise at four digits.
        if (!ok || ano < 1900 || ano > 9998 || Campo(0).size() != 4) {
            erro = Erro(QStringLiteral("o ano-calendário \"%1\" não é um ano.").arg(Campo(0)));
            return std::nullopt;
        }
        const int exercicio = Campo(1).toInt(&ok);
        if (!ok || exercicio != ano + 1) {
            erro = Erro(QStringLiteral("o exercício \"%1\" não é o ano seguinte ao "
                                       "ano-calendário %2.")
                            .arg(Campo(1))
                            .arg(ano));
            return std::nullopt;
        }
        return ano;
    }

    std::optional<Valor> Numero(int i, QString& erro) const
    {
        const std::optional<Valor> v = Valor::DeTextoBR(Campo(i));
        // An empty field is refused too, so a column that may be blank has to be tested before
        // this call.
        if (!v || v->EhNegativo() || !v->CabeNaDeclaracao()) {
            erro = Erro(QStringLiteral("\"%1\" não é um valor válido.").arg(Campo(i)));
            return std::nullopt;
        }
        return v;
    }

private:
    const QString& FOrigem;
    const TLinha& FLinha;
};

// Brackets in order from 0,00, each starting above the previous one's upper bound, only the
// last without an upper bound, and at least one.
bool FaixasEmOrdem(const std::vector<TFaixaIrpf>& faixas)
{
    // Expects the list already sorted by De. The empty test comes first because front() and back()
    // need an element.
    if (faixas.empty() || !faixas.front().De.EhZero() || faixas.back().Ate)
        return false;
    for (std::size_t i = 0; i + 1 < faixas.size(); ++i) {
        const TFaixaIrpf& f = faixas[i];
        // An upper bound of 100,00 followed by a start of 100,00 is refused, since both brackets
        // would hold that amount; a start of 100,01 passes. Wider gaps pass as well.
        if (!f.Ate || *f.Ate < f.De || !(faixas[i + 1].De > *f.Ate))
            return false;
    }
    return true;
}

// An embedded file, or a file on disk; `existe` false when there is none.
Resultado<QString> LerArquivo(const QString& caminho, bool& existe)
{
    QFile f(caminho);
    existe = f.exists();
    // A missing file is a success with empty text, told apart by `existe`; a file that exists but
    // cannot be opened is a failure.
    if (!existe)
        return QString();
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QString>::Falha(
            QStringLiteral("Não foi possível ler a tabela do imposto de renda %1: %2")
                .arg(QDir::toNativeSeparators(caminho), f.errorString()));
    return DecodificarAnsiOuUtf8(f.readAll());
}

}   // namespace

Valor TRegrasIrpf::ImpostoDevido(const Valor& base) const
{
    const TFaixaIrpf* tributada = nullptr;
    for (const TFaixaIrpf& f : Faixas) {
        if (f.Aliquota > Valor()) {
            tributada = &f;
            break;
        }
    }
    // With an exempt bracket up to 100,00 and a taxed one from 100,01, a base of 100,005 stops
    // here and pays nothing; the loop below would have taxed it. A table with no positive rate
    // also ends here.
    if (!tributada || base < tributada->De)
        return Valor();
    for (const TFaixaIrpf& f : Faixas) {
        // Relies on ascending order: with bounds 200,00 and 200,01 between taxed brackets, 200,005
        // fails the first test and falls to the next bracket. A zero rate returns zero without
        // subtracting its deduction, which could otherwise give a negative tax.
        if (!f.Ate || base <= *f.Ate)
            return f.Aliquota.EhZero() ? Valor() : base.PorCentoTruncado(f.Aliquota) - f.Deducao;
    }
    // Reached only if the last bracket has an upper bound, which DeTextos does not let through.
    return Valor();
}

QString TTabelaIrpf::MensagemSemTabela(int anoBase)
{
    return QStringLiteral("Tabela do imposto de renda do ano-calendário %1 não disponível.")
        .arg(anoBase);
}

Resultado<TTabelaIrpf> TTabelaIrpf::DeTextos(const QString& faixas, const QString& limites,
                                             const QString& origem)
{
    using R = Resultado<TTabelaIrpf>;
    TTabelaIrpf t;
    QString erro;
    // Used for messages only; no file is opened here.
    const QString origemFaixas = QDir::toNativeSeparators(QDir(origem).filePath(ARQUIVO_FAIXAS));
    for (const TLinha& l : Linhas(faixas)) {
        const TLeitor ler(origemFaixas, l);
        if (l.Campos.size() != 6)
            return R::Falha(ler.Erro(QStringLiteral("são esperados 6 campos separados por "
                                                    "\";\".")));
        const std::optional<int> ano = ler.AnoBase(erro);
        if (!ano)
            return R::Falha(erro);
        TFaixaIrpf f;
        const auto de = ler.Numero(2, erro);
        if (!de)
            return R::Falha(erro);
        f.De = *de;
        // A blank upper bound leaves Ate unset, meaning no limit. Numero would refuse the blank
        // text.
        if (!ler.Campo(3).isEmpty()) {
            const auto ate = ler.Numero(3, erro);
            if (!ate)
                return R::Falha(erro);
            f.Ate = *ate;
        }
        const auto aliquota = ler.Numero(4, erro);
        if (!aliquota)
            return R::Falha(erro);
        // The rate is in per cent, 15 for 15 %, and Numero alone would let through amounts far
        // above 100.
        if (*aliquota > Valor::DeInteiro(100))
            return R::Falha(ler.Erro(
                QStringLiteral("a alíquota \"%1\" não está entre 0 e 100.").arg(ler.Campo(4))));
        f.Aliquota = *aliquota;
        const auto deducao = ler.Numero(5, erro);
        if (!deducao)
            return R::Falha(erro);
        f.Deducao = *deducao;
        t.FFaixas[*ano].push_back(f);
    }
    // Runs after the last row is read, because a year's rows may come in any order or be scattered
    // through the file. Two brackets with the same start end up adjacent and FaixasEmOrdem refuses
    // them.
    for (auto& [ano, lista] : t.FFaixas) {
        std::stable_sort(lista.begin(), lista.end(),
                         [](const TFaixaIrpf& a, const TFaixaIrpf& b) { return a.De < b.De; });
        if (!FaixasEmOrdem(lista))
            return R::Falha(QStringLiteral("Tabela do imposto de renda em %1: as faixas do "
                                           "ano-calendário %2 devem começar em 0,00, não se "
                                           "sobrepor e só a última pode ficar sem limite "
                                           "superior.")
                                .arg(origemFaixas)
                                .arg(ano));
    }

    const QString origemLimites = QDir::toNativeSeparators(QDir(origem).filePath(ARQUIVO_LIMITES));
    for (const TLinha& l : Linhas(limites)) {
        const TLeitor ler(origemLimites, l);
        if (l.Campos.size() != 6)
            return R::Falha(ler.Erro(QStringLiteral("são esperados 6 campos separados por "
                                                    "\";\".")));
        const std::optional<int> ano = ler.AnoBase(erro);
        if (!ano)
            return R::Falha(erro);
        // One row per year here, unlike the brackets; without this test a second row would
        // silently overwrite the first.
        if (t.FLimites.count(*ano) > 0)
            return R::Falha(ler.Erro(
                QStringLiteral("o ano-calendário %1 aparece mais de uma vez.").arg(*ano)));
        TLimites lim;
        // Pairs each column with the member it fills, so the three amounts share one check. A
        // change in the file's column order must be made here.
        for (auto [i, campo] : {std::pair{2, &TLimites::DescontoSimplificadoLimite},
                                std::pair{3, &TLimites::DeducaoPorDependente},
                                std::pair{4, &TLimites::LimiteInstrucao}}) {
            const auto v = ler.Numero(i, erro);
            if (!v)
                return R::Falha(erro);
            lim.*campo = *v;
        }
        const QString domestico = ler.Campo(5).toLower();
        // The flag starts false, so "nao" and "não" need no assignment; any other word is an error
        // rather than a silent no.
        if (domestico == QStringLiteral("sim"))
            lim.DeducaoEmpregadoDomestico = true;
        else if (domestico != QStringLiteral("nao") && domestico != QStringLiteral("não"))
            return R::Falha(
                ler.Erro(QStringLiteral("\"%1\" não é \"sim\" nem \"nao\".").arg(ler.Campo(5))));
        t.FLimites[*ano] = lim;
    }
    return t;
}

void TTabelaIrpf::Sobrepor(const TTabelaIrpf& outra)
{
    // Brackets and limits are replaced independently: an office table with only limits for 2024
    // leaves the 2024 brackets already here in force.
    for (const auto& [ano, faixas] : outra.FFaixas)
        FFaixas[ano] = faixas;
    for (const auto& [ano, limites] : outra.FLimites)
        FLimites[ano] = limites;
}

Resultado<TTabelaIrpf> TTabelaIrpf::Carregar(const QString& pasta)
{
    using R = Resultado<TTabelaIrpf>;
    // Registration must precede the first read under ":/irpf/". Concurrent first calls wait for it
    // to finish, and later ones skip it.
    static std::once_flag registrado;
    std::call_once(registrado, RegistrarTabelasIrpf);

    bool existe = false;
    const Resultado<QString> faixas = LerArquivo(RECURSOS + ARQUIVO_FAIXAS, existe);
    const Resultado<QString> limites = LerArquivo(RECURSOS + ARQUIVO_LIMITES, existe);
    if (!faixas || !limites)
        return R::Falha(!faixas ? faixas.Erro() : limites.Erro());
    Resultado<TTabelaIrpf> tabela = DeTextos(faixas.Valor(), limites.Valor(), RECURSOS);
    if (!tabela || pasta.isEmpty())
        return tabela;

    bool existeFaixas = false;
    bool existeLimites = false;
    const QDir dir(pasta);
    const Resultado<QString> faixasEscritorio =
        LerArquivo(dir.filePath(ARQUIVO_FAIXAS), existeFaixas);
    const Resultado<QString> limitesEscritorio =
        LerArquivo(dir.filePath(ARQUIVO_LIMITES), existeLimites);
    if (!faixasEscritorio || !limitesEscritorio)
        return R::Falha(!faixasEscritorio ? faixasEscritorio.Erro() : limitesEscritorio.Erro());
    // When just one file exists, the other's empty text parses to no rows, so Sobrepor leaves that
    // half of the shipped table as it was.
    if (!existeFaixas && !existeLimites)
        return tabela;
    const Resultado<TTabelaIrpf> escritorio =
        DeTextos(faixasEscritorio.Valor(), limitesEscritorio.Valor(), pasta);
    // An invalid office file fails the whole load instead of falling back to the shipped tables,
    // so the user learns that the file was not applied.
    if (!escritorio)
        return escritorio;
    tabela.Valor().Sobrepor(escritorio.Valor());
    return tabela;
}

Resultado<TRegrasIrpf> TTabelaIrpf::DoAnoBase(int anoBase) const
{
    const auto faixas = FFaixas.find(anoBase);
    const auto limites = FLimites.find(anoBase);
    // DeTextos accepts a year present in only one file; the mismatch surfaces here.
    if (faixas == FFaixas.end() || limites == FLimites.end())
        return Resultado<TRegrasIrpf>::Falha(MensagemSemTabela(anoBase));
    TRegrasIrpf r;
    r.AnoBase = anoBase;
    // The brackets are copied, so the rules stay valid after the table is gone, as happens in
    // RegrasDoAnoBase.
    r.Faixas = faixas->second;
    r.DescontoSimplificadoLimite = limites->second.DescontoSimplificadoLimite;
    r.DeducaoPorDependente = limites->second.DeducaoPorDependente;
    r.LimiteInstrucao = limites->second.LimiteInstrucao;
    r.DeducaoEmpregadoDomestico = limites->second.DeducaoEmpregadoDomestico;
    return r;
}

Resultado<TRegrasIrpf> TTabelaIrpf::RegrasDoAnoBase(const QString& pasta, int anoBase)
{
    // Nothing is cached: each call reads and parses the files again, so edits to the office's
    // files take effect on the next call.
    const Resultado<TTabelaIrpf> tabela = Carregar(pasta);
    if (!tabela)
        return Resultado<TRegrasIrpf>::Falha(tabela.Erro());
    return tabela.Valor().DoAnoBase(anoBase);
}

QString PastaTabelasIrpf()
{
    // An installed but empty folder counts as not installed.
    if (const auto definida = ServicosPrograma().Obter<TPastaTabelasIrpf>();
        definida && !definida->Pasta.isEmpty())
        return definida->Pasta;
    return QDir(DIR_Exercicio(ExercicioDaVersao())).filePath(QStringLiteral("Dados"));
}

void InstalarExercicioDaExecucao(TServicosPrograma& servicos, const QString& exercicio)
{
    // Both settings come from the same `exercicio`, which keeps the log and the tax tables on one
    // year; change them together.
    servicos.Instalar(std::make_shared<TExercicioDoLog>(TExercicioDoLog{exercicio}));
    servicos.Instalar(std::make_shared<TPastaTabelasIrpf>(
        TPastaTabelasIrpf{QDir(DIR_Exercicio(exercicio)).filePath(QStringLiteral("Dados"))}));
}
