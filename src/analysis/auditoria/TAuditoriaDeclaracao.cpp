// Declaration audit: table-driven rules over assets, dependants, alimony and medical payments.

#include "TAuditoriaDeclaracao.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/VariantePrograma.h>
#include <data/TParametros.h>
#include <data/TTabelasCodigo.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TAlimentando.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDependente.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TPagamento.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/patrimonio/TBens.h>

#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Non-breaking space. The messages mix it with ordinary blanks, so comparing or searching them
// with plain spaces can fail.
const QString NBSP = QString(QChar(0x00A0));

const QString AVISO_MALHA =
    QStringLiteral("A ausência dessa informação pode expor a declaração a Malha Fina da RFB.");
const QString AVISO_MALHA_PLURAL =
    QStringLiteral("A ausência dessas informações pode expor a declaração a Malha Fina da RFB.");
// Separates the parts of a message. ConsistirBens adds two to LinhasMensagem for a break and the
// warning after it, so changing this separator means revising those counts.
const QString QUEBRA = QStringLiteral("\r\r");

QString MsgInscricaoMunicipal()
{
    return QStringLiteral("Não existe") + NBSP + QStringLiteral("Inscrição Municipal informada")
           + NBSP + QStringLiteral("em Bens e Direitos.");
}

QString MsgMatricula()
{
    return QStringLiteral("Não existe") + NBSP
           + QStringLiteral("Matricula do Imóvel Informado, ou Nome do Cartório está em branco")
           + NBSP + QStringLiteral("no Programa do IRPF, em Bens e Direitos.");
}

// What an examined asset lacks when its registration is blank.
enum class TExameBem
{
    // For Imovel a blank RegistroBem means the municipal registration is missing, and the notary
    // data are examined as well; for Registro the blank field is the whole test.
    Imovel,
    Registro
};

// Matches a group and an inclusive range of codes. A Registro row must have a message function,
// because ConsistirBens calls it without checking; Imovel rows leave it null and build their text
// there. The line count is read for Registro rows only.
struct TRegraBem
{
    int grupo;
    int codigoDe;
    int codigoAte;
    TExameBem exame;
    QString (*mensagem)();   // the registration message of movable goods
    int linhas;
};

QString MsgRenavam()
{
    return QStringLiteral("Não existe") + NBSP
           + QStringLiteral(
               "Número de Renavam Informado no Programa do IRPF, em Bens e Direitos.");
}

QString MsgAeronave()
{
    return QStringLiteral("Não existe") + NBSP + QStringLiteral("Número de Registro de Aeronave ")
           + QStringLiteral("Informado") + NBSP
           + QStringLiteral("no Programa do IRPF, em Bens e Direitos.");
}

QString MsgEmbarcacao()
{
    return QStringLiteral("Não existe") + NBSP + QStringLiteral("Número de Registro de") + NBSP
           + QStringLiteral("Embarcação Informado") + NBSP
           + QStringLiteral("no Programa do IRPF, em Bens e Direitos.");
}

// The assets examined: real estate needs its municipal and notary registrations; land vehicles,
// aircraft and vessels their registration numbers.
const std::array<TRegraBem, 5> REGRAS_BENS = {{
    {1, 1, 3, TExameBem::Imovel, nullptr, 1},
    {1, 11, 18, TExameBem::Imovel, nullptr, 1},
    {2, 1, 1, TExameBem::Registro, &MsgRenavam, 4},
    {2, 2, 2, TExameBem::Registro, &MsgAeronave, 4},
    {2, 3, 3, TExameBem::Registro, &MsgEmbarcacao, 4},
}};

// Dependant codes that need a CPF once the minimum age is reached.
constexpr std::array<int, 8> CODIGOS_DEPENDENTE_CPF = {21, 22, 23, 24, 25, 26, 41, 51};
// Medical payment codes.
constexpr std::array<int, 7> CODIGOS_MEDICOS = {9, 10, 11, 12, 13, 14, 21};

template <std::size_t N>
bool Contem(const std::array<int, N>& lista, int v)
{
    return std::find(lista.begin(), lista.end(), v) != lista.end();
}

// A code text as a whole number: empty or unreadable counts 0.
int LerCodigo(const QString& texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok ? v : 0;
}

// Quotes become blanks and are trimmed away, so "'01'" reads as 1. Unreadable text gives 0, which
// matches no rule in REGRAS_BENS.
int LerCodigoBem(QString texto)
{
    return LerCodigo(texto.replace(QLatin1Char('\''), QLatin1Char(' ')).trimmed());
}

// A mask with nothing typed in it, only points, dash and blanks, counts as empty. The digits are
// not validated: any other content counts as filled in.
bool CpfVazio(QString cpf)
{
    return cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-')).trimmed().isEmpty();
}

// The birth year, or nothing when the date is not informed (or its year is no number).
std::optional<int> AnoNascimento(const QString& data)
{
    // A date mask with only its slashes counts as not informed.
    QString semBarras = data;
    if (semBarras.remove(QLatin1Char('/')).trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // Takes the four characters after "dd/mm/", so "25/12/1990" gives 1990; day and month are not
    // looked at.
    const int ano = data.trimmed().mid(6, 4).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return ano;
}

// Accepts "s", "true" and "1" in upper or lower case; anything else, blank included, means not
// registered.
bool Registrado(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    return t == QStringLiteral("s") || t == QStringLiteral("true") || t == QStringLiteral("1");
}

// An empty parameter is not a number either, so it is logged and replaced by the default. Negative
// numbers pass as they are.
int LerOpcao(const QString& texto, const char* nome, int fresco)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (ok)
        return v;
    RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("Parâmetros"),
                 QStringLiteral("O parâmetro %1 não é um número inteiro (\"%2\"); usado %3.")
                     .arg(QString::fromLatin1(nome), texto)
                     .arg(fresco));
    return fresco;
}

}   // namespace

// The defaults are 0 years for both ages and 20 per cent. With an age of 0, births up to the
// exercise year itself fall under the CPF rule.
TOpcoesAuditoria TOpcoesAuditoria::DeParametros(const TParametrosCaixa& caixa)
{
    TOpcoesAuditoria o;
    o.IdadeMinimaDependente =
        LerOpcao(caixa.FIdadeMinimaCpfDependente, "IdadeMinimaCpfDependente", 0);
    o.IdadeMinimaAlimentando =
        LerOpcao(caixa.FIdadeMinimaCpfAlimentado, "IdadeMinimaCpfAlimentado", 0);
    o.PercentualDespMedicas =
        LerOpcao(caixa.FPercentualdespesasMedicas, "PercentualdespesasMedicas", 20);
    return o;
}

TAuditoriaDeclaracao::TAuditoriaDeclaracao(const TExercicio& exercicio,
                                           const TDeclaracao& declaracao,
                                           Valor rendimentosTributaveis, TOpcoesAuditoria opcoes)
    : FExercicioDado(exercicio), FDeclaracao(declaracao),
      FRendimentosTributaveis(rendimentosTributaveis), FOpcoes(opcoes),
      FExercicio(ExercicioDeclaracao(exercicio, declaracao))
{}

// The year written in the declaration wins when it has four digits; an empty text or "24" falls
// back to the exercise's own year. The age rules count from this result.
int TAuditoriaDeclaracao::ExercicioDeclaracao(const TExercicio& exercicio,
                                              const TDeclaracao& declaracao)
{
    bool ok = false;
    const int ano = declaracao.Identificador().exercicio().trimmed().toInt(&ok);
    if (ok && ano >= 1000 && ano <= 9999)
        return ano;
    return exercicio.Ano();
}

// Clears the earlier results first, so a second run replaces them instead of adding to them. The
// order of the calls is the order of the findings.
void TAuditoriaDeclaracao::Executar()
{
    FInconsistencias.clear();
    FQtdBensConsistidos = 0;
    FQtdDespConsistidas = 0;
    ConsistirBens();
    ConsistirDependentes();
    ConsistirAlimentandos();
    ConsistirDespesasMedicas();
}

QString TAuditoriaDeclaracao::ConsultarTipoBem22(const TExercicio& exercicio, const QString& grupo,
                                                 const QString& codigo)
{
    // Without a group there is nothing to look up. Like a failed lookup, this gives an empty name,
    // and the finding is still reported.
    if (grupo.trimmed().isEmpty())
        return QString();
    // The code goes before the group here, the reverse of this method's own parameters. Both are
    // strings, so a swap would be easy to miss.
    const Resultado<QString> r = TTabelasCodigo::LerDescricaoBem22(exercicio, codigo, grupo);
    if (!r.Ok()) {
        RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("ConsultarTipoBem22"), r.Erro());
        return QString();
    }
    return r.Valor();
}

// Opens the exercise's database and prepares the lookup by code. The query is stored only once it
// is prepared, so FConsultaTipoBem is either empty or ready to bind; a failure is logged and
// answers false.
bool TAuditoriaDeclaracao::PrepararConsultaTipoBem()
{
    const auto falha = [](const QString& erro) {
        RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("ConsultarTipoBem"), erro);
        return false;
    };
    Resultado<QSqlDatabase> banco = FExercicioDado.AbrirBanco();
    if (!banco)
        return falha(banco.Erro());
    QSqlQuery q(banco.Valor());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TIPOBEM WHERE CODIGO = :codigo")))
        return falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    FConsultaTipoBem = std::move(q);
    return true;
}

QString TAuditoriaDeclaracao::ConsultarTipoBem(const QString& codigo)
{
    // A kept query whose connection was closed in between is prepared once more.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (!FConsultaTipoBem && !PrepararConsultaTipoBem())
            return QString();
        QSqlQuery& q = *FConsultaTipoBem;
        q.bindValue(QStringLiteral(":codigo"), codigo);
        if (!q.exec()) {
            // The first failure may just be a closed connection, so only the second is logged. The
            // error has to be read before the reset below, which destroys the query q refers to.
            if (tentativa == 1)
                RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("ConsultarTipoBem"),
                             q.lastError().text());
            FConsultaTipoBem.reset();
            continue;
        }
        QString descricao;
        if (q.next())
            descricao = q.value(1).toString();
        // Releases the result so that the kept query can be bound again for the next asset.
        q.finish();
        // The last character of the description is dropped. When the code has no row the text is
        // empty and chop leaves it so.
        descricao.chop(1);
        return descricao;
    }
    return QString();
}

// One source finds the name by code alone, the other needs the group as well.
QString TAuditoriaDeclaracao::NomeTipoBem(const QString& grupo, const QString& codigo)
{
    return Programa2019() ? ConsultarTipoBem(codigo)
                          : ConsultarTipoBem22(FExercicioDado, grupo, codigo);
}

// Applies the first matching rule to each asset and records at most one finding for it. Real
// estate can lack the municipal registration, the notary data or both, and the two gaps are merged
// into one message.
void TAuditoriaDeclaracao::ConsistirBens()
{
    const TBens& bens = FDeclaracao.Bens();
    for (int i = 0; i < bens.Count(); ++i) {
        const TBem& bem = bens.Items(i);
        const int grupo = LerCodigoBem(bem.Grupo());
        const int codigo = LerCodigoBem(bem.Codigo());
        const auto regra =
            std::find_if(REGRAS_BENS.begin(), REGRAS_BENS.end(), [&](const TRegraBem& r) {
                return r.grupo == grupo && codigo >= r.codigoDe && codigo <= r.codigoAte;
            });
        if (regra == REGRAS_BENS.end())
            continue;
        // Counts the assets examined, whether or not something is found. Group 1 with code 12
        // falls under the 11 to 18 rule and counts; code 5 has no rule and was skipped above.
        ++FQtdBensConsistidos;

        TInconsistencia base;
        base.Tipo = TTipoInconsistencia::tiBem;
        // The asset's position in the list, counted from 1, not its type code.
        base.Codigo = i + 1;
        base.Descricao = bem.Discriminacao().trimmed();
        const bool semRegistro = bem.RegistroBem().trimmed().isEmpty();

        if (regra->exame == TExameBem::Registro) {
            if (semRegistro) {
                base.Nome = NomeTipoBem(bem.Grupo(), bem.Codigo());
                base.Mensagem = regra->mensagem() + QUEBRA + AVISO_MALHA;
                base.LinhasMensagem = regra->linhas;
                FInconsistencias.push_back(base);
            }
            continue;
        }

        base.Nome = NomeTipoBem(bem.Grupo(), bem.Codigo());
        std::optional<TInconsistencia> achado;
        if (semRegistro) {
            achado = base;
            achado->Mensagem = MsgInscricaoMunicipal();
            achado->LinhasMensagem = 1;
        }
        const bool registrado = Registrado(bem.Registrado());
        const bool semCartorio =
            bem.Matricula().trimmed().isEmpty() || bem.NomeCartorio().trimmed().isEmpty();
        // The notary data are required only of an asset marked as registered. When they raise
        // nothing, a missing municipal registration just gets the warning, making 1 + 2 = 3 lines.
        if (!registrado || !semCartorio) {
            if (achado) {
                achado->Mensagem += QUEBRA + AVISO_MALHA;
                achado->LinhasMensagem += 2;
            }
        } else if (achado) {
            // Both gaps: the notary text and the plural warning follow the first message, making 1
            // + 4 = 5 lines.
            achado->Mensagem += QUEBRA + MsgMatricula() + QUEBRA + AVISO_MALHA_PLURAL;
            achado->LinhasMensagem += 4;
        } else {
            achado = base;
            achado->Mensagem = MsgMatricula() + QUEBRA + AVISO_MALHA;
            achado->LinhasMensagem = 4;
        }
        if (achado)
            FInconsistencias.push_back(*achado);
    }
}

// Gives at most one finding per dependant: without a birth year the age cannot be worked out, so
// the missing date is reported, whatever the code, and the CPF is not examined.
void TAuditoriaDeclaracao::ConsistirDependentes()
{
    const TDependentes& deps = FDeclaracao.Dependentes();
    for (int i = 0; i < deps.Count(); ++i) {
        const TDependente& d = deps.Items(i);
        const int codigo = LerCodigo(d.Codigo().trimmed());
        TInconsistencia f;
        f.Tipo = TTipoInconsistencia::tiDependente;
        f.Codigo = codigo;
        f.Nome = d.Nome().trimmed();
        f.LinhasMensagem = 2;
        const std::optional<int> ano = AnoNascimento(d.DataNascimento());
        if (!ano) {
            f.Mensagem = QStringLiteral("Data de Nascimento do dependente não foi informada.");
            // Only years are compared. For exercise 2024 and a minimum age of 12 the rule covers
            // births up to 2012, even if the birthday comes later in the year.
            FInconsistencias.push_back(f);
        } else if (FExercicio - FOpcoes.IdadeMinimaDependente >= *ano
                   && Contem(CODIGOS_DEPENDENTE_CPF, codigo) && CpfVazio(d.Cpf())) {
            f.Mensagem = QStringLiteral("Para Dependente o preenchimento do CPF é obrigatório, "
                                        "conforme consta no manual do IRPF - Dependentes.");
            FInconsistencias.push_back(f);
        }
    }
}

// Follows the same steps as ConsistirDependentes, but no list of codes narrows the CPF rule and
// the finding carries a fixed code, 2.
void TAuditoriaDeclaracao::ConsistirAlimentandos()
{
    const TAlimentandos& alims = FDeclaracao.Alimentandos();
    for (int i = 0; i < alims.Count(); ++i) {
        const TAlimentando& a = alims.Items(i);
        TInconsistencia f;
        f.Tipo = TTipoInconsistencia::tiAlimentando;
        f.Codigo = 2;
        f.Nome = a.Nome().trimmed();
        f.LinhasMensagem = 2;
        const std::optional<int> ano = AnoNascimento(a.DataNascimento());
        if (!ano) {
            f.Mensagem = QStringLiteral("Data de Nascimento do alimentando não foi informada.");
            FInconsistencias.push_back(f);
        } else if (FExercicio - FOpcoes.IdadeMinimaAlimentando >= *ano && CpfVazio(a.Cpf())) {
            f.Mensagem = QStringLiteral("Para Alimentando o preenchimento do CPF é obrigatório, "
                                        "conforme consta no manual do IRPF - Alimentandos.");
            FInconsistencias.push_back(f);
        }
    }
}

// Adds up the medical payments and compares the sum with the taxable income, giving at most one
// finding for the whole declaration.
void TAuditoriaDeclaracao::ConsistirDespesasMedicas()
{
    const TPagamentos& pags = FDeclaracao.Pagamentos();
    Valor soma;
    for (int i = 0; i < pags.Count(); ++i) {
        const TPagamento& p = pags.Items(i);
        if (!Contem(CODIGOS_MEDICOS, LerCodigo(p.Codigo())))
            continue;
        // Counted before the amount is read, so a payment whose value cannot be parsed is included
        // here but adds nothing to the sum.
        ++FQtdDespConsistidas;
        QString texto = p.ValorPago();
        // Thousands points are removed first, so "1.234,56" is parsed as "1234,56".
        const std::optional<Valor> v = Valor::DeTextoBR(texto.remove(QLatin1Char('.')));
        if (v)
            soma += *v;
    }
    if (soma.EhZero() || soma.EhNegativo())
        return;
    const Valor& renda = FRendimentosTributaveis;
    const int perc = FOpcoes.PercentualDespMedicas;
    // The truncated percentage reaches the parameter exactly when S x 100 >= p x R; without
    // taxable income any expense is high.
    const bool alta = renda.EhZero() || (!renda.EhNegativo() && soma * 100 >= renda * perc);
    if (!alta)
        return;
    TInconsistencia f;
    f.Tipo = TTipoInconsistencia::tiDespMedica;
    f.Codigo = 1;
    f.Nome = QStringLiteral("Despesas Médicas");
    f.Mensagem =
        QStringLiteral("O valor das despesas médicas no Brasil, ultrapassou o "
                       "correspondente a ")
        + QString::number(perc) + QStringLiteral("%")
        + QStringLiteral(" dos rendimentos tributáveis.")
        + QStringLiteral("#Essa declaração poderá ser retida pela Malha Fina da Receita Federal. "
                         "Mantenha os comprovantes médicos arquivados ")
        + QStringLiteral("até o termino do processamento da declaração") + NBSP
        + QStringLiteral("pela") + NBSP + QStringLiteral("RFB.");
    f.LinhasMensagem = 2;
    FInconsistencias.push_back(f);
}
