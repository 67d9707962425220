// The checks of a taxpayer typed on the registry screen, the reading of the combo entries and
// the copy of the typed fields into the record.

#include "ImpressaoQt.h"

#include <registry/TContribuinte.h>
#include <registry/TValidacaoContribuinte.h>

#include <gtest/gtest.h>

namespace {

// The current date is handed to the validator, so the birth date limits do not depend on the day
// the tests run. Each test builds a form, passes it to a validator together with this date and the
// Cadastro lookup, and checks the error text and the field to focus.
const QDate HOJE(2026, 3, 10);

// A valid new taxpayer; each case spoils what it checks.
TDadosFormContribuinte Valido()
{
    // Phones, notes, combo entries and portal login stay unset, so the plain valid case also shows
    // that a new taxpayer may be added without them.
    TDadosFormContribuinte d;
    // The check digits hold: the first nine digits weighted 10 to 2 sum to 162, remainder 8 by 11,
    // so the first is 3; the next sum is 204, remainder 6, so the second is 5. Cadastro does not
    // know this CPF.
    d.Cpf = QStringLiteral("11144477735");
    d.Nome = QStringLiteral("Maria Lima");
    d.Email = QStringLiteral("maria@exemplo.com.br");
    d.DataNascimento = QDate(1980, 5, 4);
    return d;
}

// The registry as the checks see it: 52998224725 is registered, 12345678909 cannot be asked.
Resultado<QString> Cadastro(const QString& cpf)
{
    if (cpf == QLatin1String("52998224725"))
        return QStringLiteral("7");
    // A failed lookup is different from an empty answer, which means not registered. The validator
    // lets the inclusion go on in both cases, so a locked database does not stop the user at this
    // check.
    if (cpf == QLatin1String("12345678909"))
        return Resultado<QString>::Falha(QStringLiteral("banco travado"));
    return QString();
}

TEST(TValidacaoContribuinte, InclusaoRecusaNaOrdemEApontaOCampo)
{
    struct Caso
    {
        const char* nome;
        // Left empty for the case that changes nothing.
        std::function<void(TDadosFormContribuinte&)> estragar;
        QString mensagem;   // empty: accepted
        ECampoContribuinte campo;
    };
    // Shared by the wrong length, the wrong digit and the repeated digits. The last needs its own
    // test, because 11111111111 passes the arithmetic: the sums 54 and 65 both leave remainder 10
    // by 11, giving 1 and 1.
    const QString cpfInvalido =
        QStringLiteral("CPF com dígitos validadores inválidos. Verifique.");
    // The date must be strictly before today: yesterday passes, today does not. Birth date errors
    // point to the Nome field.
    const QString nascimento =
        QStringLiteral("A data de nascimento deve ser anterior à data atual.");
    // Spaces around a CPF are ignored, but a carriage return at the end of a name is refused, so
    // the name must be checked for line breaks before any trimming. The limits are inclusive: a
    // name of exactly 255 characters passes.
    const QList<Caso> casos = {
        {"valido", {}, {}, ECampoContribuinte::Nenhum},
        {"cpf entre espacos",
         [](auto& d) { d.Cpf = QStringLiteral(" 11144477735 "); },
         {},
         ECampoContribuinte::Nenhum},
        {"cpf vazio", [](auto& d) { d.Cpf = QStringLiteral("   "); },
         QStringLiteral("O CPF precisa ser informado."), ECampoContribuinte::Cpf},
        {"digitos iguais", [](auto& d) { d.Cpf = QStringLiteral("11111111111"); }, cpfInvalido,
         ECampoContribuinte::Cpf},
        {"dez digitos", [](auto& d) { d.Cpf = QStringLiteral("5299822472"); }, cpfInvalido,
         ECampoContribuinte::Cpf},
        {"digito errado", [](auto& d) { d.Cpf = QStringLiteral("52998224726"); }, cpfInvalido,
         ECampoContribuinte::Cpf},
        {"ja cadastrado", [](auto& d) { d.Cpf = QStringLiteral("52998224725"); },
         QStringLiteral("CPF já cadastrado."), ECampoContribuinte::Cpf},
        {"cadastro sem resposta aceita",
         [](auto& d) { d.Cpf = QStringLiteral("12345678909"); },
         {},
         ECampoContribuinte::Nenhum},
        {"nome em branco", [](auto& d) { d.Nome = QStringLiteral("  "); },
         QStringLiteral("O nome do contribuinte precisa ser informado."),
         ECampoContribuinte::Nome},
        {"nome antes do e-mail",
         [](auto& d) {
             // With both fields empty only one message comes back, and it must be the one about
             // the name: checking stops at the first error.
             d.Nome.clear();
             d.Email.clear();
         },
         QStringLiteral("O nome do contribuinte precisa ser informado."),
         ECampoContribuinte::Nome},
        {"nascimento hoje", [](auto& d) { d.DataNascimento = HOJE; }, nascimento,
         ECampoContribuinte::Nome},
        {"nascimento amanha", [](auto& d) { d.DataNascimento = HOJE.addDays(1); }, nascimento,
         ECampoContribuinte::Nome},
        {"nascimento ontem",
         [](auto& d) { d.DataNascimento = HOJE.addDays(-1); },
         {},
         ECampoContribuinte::Nenhum},
        {"email vazio", [](auto& d) { d.Email.clear(); },
         QStringLiteral("O campo e-mail é obrigatório."), ECampoContribuinte::Email},
        {"nome com quebra de linha", [](auto& d) { d.Nome = QStringLiteral("Maria\nLima"); },
         QStringLiteral("O nome do contribuinte não pode ter quebra de linha."),
         ECampoContribuinte::Nome},
        {"nome com retorno de carro", [](auto& d) { d.Nome = QStringLiteral("Maria\r"); },
         QStringLiteral("O nome do contribuinte não pode ter quebra de linha."),
         ECampoContribuinte::Nome},
        {"nome de 10.000 caracteres", [](auto& d) { d.Nome = QString(10000, u'a'); },
         QStringLiteral("O nome do contribuinte pode ter no máximo 255 caracteres."),
         ECampoContribuinte::Nome},
        {"nome de 255 caracteres",
         [](auto& d) { d.Nome = QString(255, u'a'); },
         {},
         ECampoContribuinte::Nenhum},
        {"nascimento inválido", [](auto& d) { d.DataNascimento = QDate(); },
         QStringLiteral("A data de nascimento informada não é válida."), ECampoContribuinte::Nome},
        {"email sem arroba", [](auto& d) { d.Email = QStringLiteral("maria.exemplo.com.br"); },
         QStringLiteral("O e-mail informado não é válido: use a forma nome@dominio.com.br."),
         ECampoContribuinte::Email},
        {"email de 10.000 caracteres",
         [](auto& d) { d.Email = QString(9990, u'a') + QStringLiteral("@exemplo.com"); },
         QStringLiteral("O e-mail pode ter no máximo 255 caracteres."), ECampoContribuinte::Email},
        {"observacao de 10.000 caracteres", [](auto& d) { d.Observacao = QString(10000, u'x'); },
         QStringLiteral("A observação pode ter no máximo 255 caracteres."),
         ECampoContribuinte::Observacao},
        {"login do portal de 101 caracteres", [](auto& d) { d.LoginPortal = QString(101, u'x'); },
         QStringLiteral("O login do portal pode ter no máximo 100 caracteres."),
         ECampoContribuinte::LoginPortal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDadosFormContribuinte d = Valido();
        // Calling an empty std::function throws, so the unchanged case has to skip this call.
        if (c.estragar)
            c.estragar(d);
        // A new validator for each case, since Campo keeps the field of the last check and could
        // otherwise carry over.
        TValidacaoContribuinte v(HOJE, &Cadastro);
        const ResultadoSimples r = v.ValidarInclusao(d);
        EXPECT_EQ(r.Ok(), c.mensagem.isEmpty());
        EXPECT_EQ(r.Erro(), c.mensagem);
        EXPECT_EQ(v.Campo(), c.campo);
    }
}

// A change checks the fields the user changed; what was stored before and left alone passes.
TEST(TValidacaoContribuinte, AlteracaoConfereSoOQueMudou)
{
    TDadosFormContribuinte mostrados = Valido();
    // An address the format check would refuse, here playing the part of one stored long ago.
    mostrados.Email = QStringLiteral("antigo-sem-arroba");
    TValidacaoContribuinte v(HOJE, &Cadastro);
    TDadosFormContribuinte d = mostrados;
    // Only the note differs from what was shown, so the bad e-mail is not looked at and the change
    // passes.
    d.Observacao = QStringLiteral("nova nota");
    EXPECT_TRUE(v.ValidarAlteracao(d, false, &mostrados).Ok());
    d.Nome = QStringLiteral("Maria\nLima");
    EXPECT_EQ(v.ValidarAlteracao(d, false, &mostrados).Erro(),
              QStringLiteral("O nome do contribuinte não pode ter quebra de linha."));
    // Goes back to the values shown, which also removes the bad name; the e-mail is then the only
    // changed field.
    d = mostrados;
    d.Email = QStringLiteral("nova@");
    // Still the field of the previous validation: editing the form does not reset it, only the
    // next call does.
    EXPECT_EQ(v.Campo(), ECampoContribuinte::Nome);
    EXPECT_FALSE(v.ValidarAlteracao(d, false, &mostrados).Ok());
    EXPECT_EQ(v.Campo(), ECampoContribuinte::Email);
    // Clearing the e-mail is allowed in a change even though an inclusion requires one, so
    // taxpayers can have an empty address.
    d.Email.clear();
    EXPECT_TRUE(v.ValidarAlteracao(d, false, &mostrados).Ok());
}

TEST(TValidacaoContribuinte, AlteracaoPedeTabelaSoQuandoOAnoTemTabelas)
{
    struct Caso
    {
        QString entrada;
        bool haTabelas;
        bool aceita;
    };
    // Code 0 and an empty entry both mean that no table was chosen. That is refused only if the
    // year has tables to choose from; with none, the user could not satisfy the check.
    const QList<Caso> casos = {{QStringLiteral("0 - Sem tabela definida"), true, false},
                               {QString(), true, false},
                               {QStringLiteral("7 - Especial"), true, true},
                               {QString(), false, true},
                               {QStringLiteral("0 - Sem tabela definida"), false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada.toStdString() + (c.haTabelas ? " com tabelas" : " sem tabelas"));
        // Name, CPF and e-mail stay empty, and the accepted cases show that they raise no error
        // when the values shown are not passed. The table is therefore the only thing that can
        // fail here.
        TDadosFormContribuinte d;
        d.EntradaTabela = c.entrada;
        TValidacaoContribuinte v(HOJE, &Cadastro);
        const ResultadoSimples r = v.ValidarAlteracao(d, c.haTabelas);
        EXPECT_EQ(r.Ok(), c.aceita);
        EXPECT_EQ(r.Erro(), c.aceita
                                ? QString()
                                : QStringLiteral("A tabela de preços precisa ser informada."));
        EXPECT_EQ(v.Campo(),
                  c.aceita ? ECampoContribuinte::Nenhum : ECampoContribuinte::TabelaPreco);
    }
}

TEST(TValidacaoContribuinte, EntradasDosCombosEConferenciasDosCampos)
{
    // Only the number before the first separator counts, so a table name may itself contain " - ".
    // An entry without a number gives 0, the same as having no table.
    EXPECT_EQ(TValidacaoContribuinte::PegaCodigoTabela(QStringLiteral("12 - Tabela - A")), 12);
    EXPECT_EQ(TValidacaoContribuinte::PegaCodigoTabela(QStringLiteral("0 - Sem tabela definida")),
              0);
    EXPECT_EQ(TValidacaoContribuinte::PegaCodigoTabela(QStringLiteral("sem número")), 0);
    // The group id stays text, unlike the table code, and the entry for no group gives "0" and not
    // an empty string.
    EXPECT_EQ(TValidacaoContribuinte::ObterGrupoId(QStringLiteral("7 - Pai - Filhos")),
              QStringLiteral("7"));
    EXPECT_EQ(TValidacaoContribuinte::ObterGrupoId(QStringLiteral("0 - Sem grupo definido")),
              QStringLiteral("0"));

    // The address needs text before the at sign, a dot in the domain and no spaces; a@b fails for
    // lack of the dot. Empty text is not valid here, so callers that allow a blank e-mail must
    // test for it first.
    const QList<std::pair<QString, bool>> emails = {{QStringLiteral("maria@exemplo.com.br"), true},
                                                    {QStringLiteral("a.b+c@x.io"), true},
                                                    {QStringLiteral("a@b"), false},
                                                    {QStringLiteral("a b@x.com"), false},
                                                    {QStringLiteral("@x.com"), false},
                                                    {QString(), false}};
    for (const auto& [email, valido] : emails)
        EXPECT_EQ(TValidacaoContribuinte::EmailValido(email), valido) << email.toStdString();

    // Phone of ten digits, mobile of eleven, as the masks show them.
    EXPECT_TRUE(TValidacaoContribuinte::TelefoneIncompleto(QStringLiteral("(11) 1234567_"), 10));
    EXPECT_FALSE(TValidacaoContribuinte::TelefoneIncompleto(QStringLiteral("(11) 12345678"), 10));
    // A single digit typed is not reported as incomplete, while nine out of ten are.
    EXPECT_FALSE(TValidacaoContribuinte::TelefoneIncompleto(QStringLiteral("(1_) ________"), 10));
    // Ten digits are typed here, enough for a phone but one short for a mobile: the second
    // argument sets how many are expected.
    EXPECT_TRUE(TValidacaoContribuinte::TelefoneIncompleto(QStringLiteral("(11) 91234567_"), 11));
    EXPECT_FALSE(TValidacaoContribuinte::TelefoneIncompleto(QStringLiteral("(11) 912345678"), 11));
}

TEST(TValidacaoContribuinte, CamposDigitadosVaoAoRegistro)
{
    TDadosFormContribuinte d = Valido();
    // The spaces are there to show that the copy trims the CPF, just as the check ignores them, so
    // the record holds the bare digits.
    d.Cpf = QStringLiteral(" 11144477735 ");
    d.Telefone = QStringLiteral("(__) ________");
    // A filled mask is copied as shown, with brackets and space, not reduced to its digits.
    d.Celular = QStringLiteral("(11) 912345678");
    d.Observacao = QStringLiteral("cliente antiga");
    d.EntradaGrupo = QStringLiteral("7 - Pai - Filhos");
    d.EntradaTabela = QStringLiteral("12 - Tabela - A");
    d.LoginPortal = QStringLiteral("maria");
    TContribuinte c(TExercicio(2025));
    // An old value is put in first to prove that a blank mask clears the field in the record and
    // is not just skipped.
    c.FTelefone = QStringLiteral("antigo");
    d.CopiarPara(c);
    EXPECT_EQ(c.FCpf, QStringLiteral("11144477735"));
    EXPECT_EQ(c.FNome, QStringLiteral("Maria Lima"));
    EXPECT_EQ(c.FEmail, QStringLiteral("maria@exemplo.com.br"));
    EXPECT_TRUE(c.FTelefone.isEmpty());   // the mask left blank stores nothing
    EXPECT_EQ(c.FCelular, QStringLiteral("(11) 912345678"));
    EXPECT_EQ(c.FObservacao, QStringLiteral("cliente antiga"));
    EXPECT_EQ(c.FGrupoId, QStringLiteral("7"));
    // The table code is stored as a number, while the group id above stays text; both are cut from
    // the combo entry at its first separator.
    EXPECT_EQ(c.FIdTabelaPreco, 12);
    // The date becomes text with the day first, so 4 May 1980 is stored as 04/05/1980.
    EXPECT_EQ(c.FDataNascimento, QStringLiteral("04/05/1980"));
    EXPECT_EQ(c.FLoginPortal, QStringLiteral("maria"));
}

}   // namespace
