/*
 * Checks a taxpayer's typed fields and turns them into record values. Both entry checks clear the
 * refused field, run their own tests and end in the shared field checks; each refusal passes
 * through Recusar, which keeps message and field together for Campo(). On an edit, the comparison
 * with what the screen first showed decides which fields are checked and, separately, which are
 * copied. The copy methods check nothing themselves and read the combo entries with the static
 * parsers here.
 */
#include "TValidacaoContribuinte.h"

#include "TContribuinte.h"

#include <common/Conversoes.h>
#include <common/Documentos.h>

#include <QRegularExpression>

// PegaCodigoTabela reads this entry as 0. ValidarAlteracao compares the whole text, so the combo
// has to use exactly this constant.
const QString TValidacaoContribuinte::SEM_TABELA = QStringLiteral("0 - Sem tabela definida");

namespace {

// A masked phone as the record keeps it: the text as shown, nothing for a mask left blank.
QString TelefoneDoCampo(const QString& mostrado)
{
    // Digits decide, but the masked text is what is kept: "(11) 98765-4321" stays with its
    // punctuation, while "(  )      -" becomes empty.
    return ExtrairNumeros(mostrado).isEmpty() ? QString() : mostrado;
}

}   // namespace

void TDadosFormContribuinte::CopiarPara(TContribuinte& c) const
{
    c.FCpf = Cpf.trimmed();
    c.FNome = Nome;
    c.FEmail = Email;
    c.FTelefone = TelefoneDoCampo(Telefone);
    c.FCelular = TelefoneDoCampo(Celular);
    c.FObservacao = Observacao;
    c.FGrupoId = TValidacaoContribuinte::ObterGrupoId(EntradaGrupo);
    c.FIdTabelaPreco = TValidacaoContribuinte::PegaCodigoTabela(EntradaTabela);
    // QDate gives an empty text for an invalid date, so no false date reaches the record.
    c.FDataNascimento = DataNascimento.toString(QStringLiteral("dd/MM/yyyy"));
    c.FLoginPortal = LoginPortal;
}

// Compares the raw screen texts, so a CPF that only gained a trailing space counts as changed and
// is stored trimmed again. The conversions repeat those of CopiarPara: a field added or converted
// differently there needs the same here.
void TDadosFormContribuinte::CopiarAlteradosPara(TContribuinte& c,
                                                 const TDadosFormContribuinte& mostrados) const
{
    if (Cpf != mostrados.Cpf)
        c.FCpf = Cpf.trimmed();
    if (Nome != mostrados.Nome)
        c.FNome = Nome;
    if (Email != mostrados.Email)
        c.FEmail = Email;
    if (Telefone != mostrados.Telefone)
        c.FTelefone = TelefoneDoCampo(Telefone);
    if (Celular != mostrados.Celular)
        c.FCelular = TelefoneDoCampo(Celular);
    if (Observacao != mostrados.Observacao)
        c.FObservacao = Observacao;
    if (EntradaGrupo != mostrados.EntradaGrupo)
        c.FGrupoId = TValidacaoContribuinte::ObterGrupoId(EntradaGrupo);
    if (EntradaTabela != mostrados.EntradaTabela)
        c.FIdTabelaPreco = TValidacaoContribuinte::PegaCodigoTabela(EntradaTabela);
    if (DataNascimento != mostrados.DataNascimento)
        c.FDataNascimento = DataNascimento.toString(QStringLiteral("dd/MM/yyyy"));
    if (LoginPortal != mostrados.LoginPortal)
        c.FLoginPortal = LoginPortal;
}

// `pesquisa` must hold a callable: ValidarInclusao calls it without a test, and an empty
// std::function throws.
TValidacaoContribuinte::TValidacaoContribuinte(const QDate& hoje, TPesquisaCpf pesquisa)
    : FHoje(hoje), FPesquisa(std::move(pesquisa))
{}

ResultadoSimples TValidacaoContribuinte::Recusar(const QString& mensagem, ECampoContribuinte campo)
{
    FCampo = campo;
    return ResultadoSimples::Falha(mensagem);
}

ResultadoSimples TValidacaoContribuinte::ValidarInclusao(const TDadosFormContribuinte& dados)
{
    // Cleared first, so a success after an earlier refusal does not leave the old field behind.
    FCampo = ECampoContribuinte::Nenhum;
    const QString cpf = dados.Cpf.trimmed();
    if (cpf.isEmpty())
        return Recusar(QStringLiteral("O CPF precisa ser informado."), ECampoContribuinte::Cpf);
    if (!CpfValido(cpf))
        return Recusar(QStringLiteral("CPF com dígitos validadores inválidos. Verifique."),
                       ECampoContribuinte::Cpf);
    // Asked only once the CPF has passed its digit check, and with the trimmed text that
    // CopiarPara would store.
    const Resultado<QString> id = FPesquisa(cpf);
    if (id && !id.Valor().isEmpty())
        return Recusar(QStringLiteral("CPF já cadastrado."), ECampoContribuinte::Cpf);
    // Tested here because ValidarCampos looks only at line breaks and length and would accept an
    // empty name.
    if (dados.Nome.trimmed().isEmpty())
        return Recusar(QStringLiteral("O nome do contribuinte precisa ser informado."),
                       ECampoContribuinte::Nome);
    // With no shown values to compare, every field counts as changed and is checked.
    return ValidarCampos(dados, nullptr, true);
}

ResultadoSimples TValidacaoContribuinte::ValidarCampos(const TDadosFormContribuinte& dados,
                                                       const TDadosFormContribuinte* mostrados,
                                                       bool inclusao)
{
    // The null test comes first in each flag, which keeps `mostrados` from being dereferenced when
    // absent. An unchanged field is not checked, so an old record with an overlong note can still
    // have its e-mail corrected.
    const bool nome = !mostrados || dados.Nome != mostrados->Nome;
    const bool nascimento = !mostrados || dados.DataNascimento != mostrados->DataNascimento;
    const bool email = !mostrados || dados.Email != mostrados->Email;
    const bool observacao = !mostrados || dados.Observacao != mostrados->Observacao;
    const bool login = !mostrados || dados.LoginPortal != mostrados->LoginPortal;
    if (nome) {
        // Looks at the untrimmed name, so a line break at the very end is refused too.
        if (dados.Nome.contains(QLatin1Char('\n')) || dados.Nome.contains(QLatin1Char('\r')))
            return Recusar(QStringLiteral("O nome do contribuinte não pode ter quebra de linha."),
                           ECampoContribuinte::Nome);
        if (dados.Nome.trimmed().size() > TAMANHO_TEXTO)
            return Recusar(QStringLiteral("O nome do contribuinte pode ter no máximo %1 "
                                          "caracteres.")
                               .arg(TAMANHO_TEXTO),
                           ECampoContribuinte::Nome);
    }
    // The birth date sends the user back to the name field, as the screen always did.
    if (nascimento) {
        // Must precede the comparison: an invalid QDate sorts before any valid one and would pass
        // as a past date.
        if (!dados.DataNascimento.isValid())
            return Recusar(QStringLiteral("A data de nascimento informada não é válida."),
                           ECampoContribuinte::Nome);
        // Today itself is refused: with FHoje at 10 May, 9 May is the latest date accepted.
        if (dados.DataNascimento >= FHoje)
            return Recusar(QStringLiteral("A data de nascimento deve ser anterior à data atual."),
                           ECampoContribuinte::Nome);
    }
    if (email) {
        if (inclusao && dados.Email.isEmpty())
            return Recusar(QStringLiteral("O campo e-mail é obrigatório."),
                           ECampoContribuinte::Email);
        if (dados.Email.trimmed().size() > TAMANHO_TEXTO)
            return Recusar(
                QStringLiteral("O e-mail pode ter no máximo %1 caracteres.").arg(TAMANHO_TEXTO),
                ECampoContribuinte::Email);
        // Blanks alone are not an empty e-mail: they trim to "" and fail the form here, on an edit
        // as well.
        if (!dados.Email.isEmpty() && !EmailValido(dados.Email.trimmed()))
            return Recusar(QStringLiteral("O e-mail informado não é válido: use a forma "
                                          "nome@dominio.com.br."),
                           ECampoContribuinte::Email);
    }
    // Notes and login are measured as typed, surrounding blanks included, unlike name and e-mail.
    if (observacao && dados.Observacao.size() > TAMANHO_TEXTO)
        return Recusar(
            QStringLiteral("A observação pode ter no máximo %1 caracteres.").arg(TAMANHO_TEXTO),
            ECampoContribuinte::Observacao);
    if (login && dados.LoginPortal.size() > TAMANHO_LOGIN_PORTAL)
        return Recusar(QStringLiteral("O login do portal pode ter no máximo %1 caracteres.")
                           .arg(TAMANHO_LOGIN_PORTAL),
                       ECampoContribuinte::LoginPortal);
    return {};
}

ResultadoSimples TValidacaoContribuinte::ValidarAlteracao(const TDadosFormContribuinte& dados,
                                                          bool haTabelas,
                                                          const TDadosFormContribuinte* mostrados)
{
    FCampo = ECampoContribuinte::Nenhum;
    const QString& tabela = dados.EntradaTabela;
    // Runs before any comparison, so a missing table is refused even when the user did not touch
    // that field.
    if (haTabelas && (tabela.isEmpty() || tabela == SEM_TABELA))
        return Recusar(QStringLiteral("A tabela de preços precisa ser informada."),
                       ECampoContribuinte::TabelaPreco);
    // Here a null `mostrados` ends the checks after the price table, whereas in ValidarCampos it
    // means that all fields are checked.
    if (!mostrados)
        return {};
    // A name that was already blank when the edit began does not block other changes; only
    // blanking it now is refused.
    if (dados.Nome.trimmed().isEmpty() && dados.Nome != mostrados->Nome)
        return Recusar(QStringLiteral("O nome do contribuinte precisa ser informado."),
                       ECampoContribuinte::Nome);
    return ValidarCampos(dados, mostrados, false);
}

QString TValidacaoContribuinte::ObterGrupoId(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    // "12 - Norte" gives "12"; an entry without a dash is taken whole, and one that starts with a
    // dash gives "".
    return (traco < 0 ? entrada : entrada.left(traco)).trimmed();
}

qint64 TValidacaoContribuinte::PegaCodigoTabela(const QString& entrada)
{
    QString digitos;
    for (const QChar ch : entrada) {
        // Stopping at the dash keeps digits of the description out: "12 - Tabela 2024" gives 12,
        // not 122024.
        if (ch == QLatin1Char('-'))
            break;
        if (ch.isDigit())
            digitos += ch;
    }
    // No digits, or more than a qint64 can hold, gives 0, the same id as SEM_TABELA.
    return digitos.toLongLong();
}

bool TValidacaoContribuinte::EmailValido(const QString& email)
{
    static const QRegularExpression formato(
        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return formato.match(email).hasMatch();
}

bool TValidacaoContribuinte::TelefoneIncompleto(const QString& texto, int digitos)
{
    const qsizetype n = ExtrairNumeros(texto).size();
    // With `digitos` at 11, 2 to 10 digits are incomplete; 0, 1, 11 or more are not.
    return n > 1 && n < digitos;
}
