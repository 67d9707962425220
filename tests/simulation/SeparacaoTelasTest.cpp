// The separation screens driven offscreen: the simulation in its three scenarios with its
// record, officializing from the screen, the comparison PDF and the new taxpayer's data.

#include "BaseUnificacao.h"
#include "CapturaTela.h"
#include "TDialogosRoteirizados.h"

#include <common/ServicosDeclaracao.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TTabelasCodigo.h>
#include <simulation/telas/TfrmCadNovoContribuinte.h>
#include <simulation/telas/TfrmSeparacaoComplementar.h>
#include <simulation/telas/TfrmSimulacaoSeparacao.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The punctuated form of the CPF is the one given to the screens. The tests expect its bare
// digits, 52998224725, in the SeparacaoDependente row, in lblCpfB and in the name of the new
// declaration's folder, so both forms must change together.
const QString ANA_F = QStringLiteral("529.982.247-25");

// Fixture for the screen tests. The scripted dialogs are one shared instance, so what a step
// recorded stays there until Limpar(). A test therefore clears it just before the click whose
// messages or opened files it wants to compare exactly.
class SeparacaoTelasTest : public UnificacaoTest
{
public:
    // The base fixture is set up first, then the shared dialogs are cleared so that a test does
    // not start with the messages of the one before it, and the declarations come last.
    void SetUp() override
    {
        UnificacaoTest::SetUp();
        TDialogosRoteirizados::Padrao().Limpar();
        Declaracoes();
    }

    // Every field is filled before show(), because opening the screen runs the simulation: callers
    // read FSeparacaoId and the labels as soon as this returns. The callbacks capture the fixture,
    // which outlives the screen since each test holds it in a local pointer.
    std::unique_ptr<TfrmSimulacaoSeparacao> Tela(const QList<TSeparacaoDependente>& deps)
    {
        auto t = std::make_unique<TfrmSimulacaoSeparacao>(exercicio);
        t->FCpfOrig = A;
        t->FNomeOrig = QStringLiteral("JOSE");
        t->FNrCpfs = int(deps.size());
        t->vtDependente = deps;
        // Pastas(false) is evaluated at each call of the callback, not when the screen is built.
        t->FPastas = [this] { return Resultado<TPastasUnificacao>(Pastas(false)); };
        t->FIntegridade = &Integridade;
        // Stands in for the new taxpayer's form and answers as if it had been confirmed. It
        // overwrites just the name, the CPF and the birth date, so the rest of the record stays as
        // the screen passed it, the address included.
        t->FCadastro = [](TRecCadNovoContribuinte& r, QWidget*) {
            r.DadosContribuinte.Nome = QStringLiteral("ANA SEPARADA");
            r.DadosContribuinte.Cpf = ANA_F;
            r.DadosContribuinte.DtNasc = QStringLiteral("01/02/2010");
            return true;
        };
        // The size is fixed before show() so that the captures and the position checks work on a
        // known layout.
        t->resize(1366, 700);
        t->show();
        return t;
    }
    // The municipality names of the code tables, as the program installs them.
    void NomesMunicipios()
    {
        // A code that cannot be read becomes an empty name instead of an error. The year is
        // captured by value, so the reader does not depend on the fixture. A test that expects a
        // single dependant's officializing to succeed has to call this first;
        // MunicipioForaDaTabelaNadaOficializa shows the refusal without it.
        servicos.Instalar(std::make_shared<TLeitorMunicipio>(
            TLeitorMunicipio{[ex = exercicio](const QString& codigo) {
                return TTabelasCodigo::LerMunicipio(ex, codigo).ValorOu(QString());
            }}));
    }
    // The values are positional: relationship code, name, CPF and birth date. The name differs
    // from the one FCadastro returns, which lets a test tell which of the two reached the new
    // declaration.
    static TSeparacaoDependente Ana()
    {
        return {QStringLiteral("21"), QStringLiteral("ANA & FILHA"), ANA_F,
                QStringLiteral("01/02/2010")};
    }
    // The messages recorded since the last Limpar(), in the order they appeared, which is why
    // tests can ask for the last one.
    static QStringList Textos() { return TDialogosRoteirizados::Padrao().Textos(); }
    // Trims the caption so that padding used for alignment does not affect comparisons.
    static QString T(const QLabel* l) { return l->text().trimmed(); }
    // The next separation dialog gets its confirming button clicked.
    static void Confirmar(int modo)
    {
        // This only queues the answer; the checks inside run later, when the screen opens the
        // dialog. It has to be called after Limpar() and before the click. Modes count from 1 and
        // the buttons from 0, so mode 3 clicks btnConfirmar[2]. Any other kind of dialog gets 0,
        // which is QDialog::Rejected.
        TDialogosRoteirizados::Padrao().ResponderJanela([modo](QDialog* d) {
            auto* c = qobject_cast<TfrmSeparacaoComplementar*>(d);
            if (!c)
                return 0;
            // The dialog is made visible here because the simulated click needs a shown button to
            // land on.
            c->show();
            EXPECT_EQ(c->FSelecionarTela, modo);
            QTest::mouseClick(c->btnConfirmar[modo - 1], Qt::LeftButton);
            // Passes on the code the click itself left in the dialog, so a button that did not
            // accept it is not reported as a confirmation.
            return c->result();
        });
    }
};

// Pedro has no income or payment of his own in the holder's declaration: the holder without
// him shows every line of the joint declaration, and his own column is empty.
TEST_F(SeparacaoTelasTest, DependenteSemItensNaoMudaOTitular)
{
    auto t = Tela({{QStringLiteral("21"), QStringLiteral("PEDRO FILHO"),
                    QStringLiteral("123.456.789-09"), QStringLiteral("03/04/2012")}});
    // A positive id means the simulation was recorded when the screen opened. The tests that query
    // the database use this id as their key.
    ASSERT_GT(t->FSeparacaoId, 0);
    // lblValor is indexed by column and then line: column 0 is the joint declaration, 1 the holder
    // after the separation and 2 the dependant.
    for (int l = 0; l < TfrmSimulacaoSeparacao::LINHAS; ++l) {
        EXPECT_EQ(T(t->lblValor[1][size_t(l)]), T(t->lblValor[0][size_t(l)])) << l;
        EXPECT_EQ(T(t->lblValor[2][size_t(l)]), QStringLiteral("0,00")) << l;
    }
    EXPECT_EQ(T(t->lblSaldo[1]), T(t->lblSaldo[0]));
}

// Follows one separation from start to end: the recorded simulation, the figures, the information
// panel, the refusal without a model, the officializing and the reopening. The steps depend on
// each other, since the last part needs the holder already separated by the earlier click.
TEST_F(SeparacaoTelasTest, UmDependenteComCpfRegistraEOficializa)
{
    NomesMunicipios();
    auto t = Tela({Ana()});
    ASSERT_GT(t->FSeparacaoId, 0);
    // The three columns are joined so that one comparison covers them: type S, one dependant, and
    // the holder's CPF after the bar.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT Tipo || QtdeDependente || '|' || CpfA FROM "
                                "Unificacao WHERE UnificacaoId = ?"),
                 {t->FSeparacaoId}),
              QStringLiteral("S1|") + A);
    // The CPF is stored without punctuation: 529.982.247-25 becomes 52998224725.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT CPF FROM SeparacaoDependente WHERE "
                                "UnificacaoId = ?"),
                 {t->FSeparacaoId}),
              QStringLiteral("52998224725"));
    EXPECT_EQ(T(t->AStatus), QStringLiteral("Em Aberto"));
    EXPECT_EQ(T(t->lblCpfB), QStringLiteral("52998224725"));
    // The joint taxable income is the holder's after the separation plus the dependant's.
    const Valor a = *Valor::DeTextoBR(T(t->lblValor[0][0]));
    const Valor b = *Valor::DeTextoBR(T(t->lblValor[1][0]));
    const Valor s = *Valor::DeTextoBR(T(t->lblValor[2][0]));
    EXPECT_EQ(a, b + s) << T(t->lblValor[0][0]).toStdString() << " "
                        << T(t->lblValor[1][0]).toStdString() << " "
                        << T(t->lblValor[2][0]).toStdString();
    // Without this the sum above could pass trivially: a dependant at zero would only require the
    // first two columns to be equal.
    EXPECT_GT(s, Valor());
    // Each column's balance is its origins less its applications, as shown.
    for (int c = 0; c < 3; ++c) {
        const Valor origens = *Valor::DeTextoBR(T(t->lblValor[size_t(c)][8]));
        const Valor aplicacoes = *Valor::DeTextoBR(T(t->lblValor[size_t(c)][16]));
        EXPECT_EQ(*Valor::DeTextoBR(T(t->lblSaldo[size_t(c)])), origens - aplicacoes) << c;
    }
    CapturarTela(*t, QStringLiteral("simulacao-separacao"));

    // The information icon of the simplified figure opens its panel over the page; "X" hides it.
    ASSERT_NE(t->img1, nullptr);
    EXPECT_TRUE(t->img1->isVisible());
    // The icon may sit to the right of LeftImagem but not to its left, and LeftImagem itself may
    // take either of two values.
    EXPECT_GE(t->img1->x(), t->LeftImagem);
    EXPECT_TRUE(t->LeftImagem == 220 || t->LeftImagem == 232);
    EXPECT_FALSE(t->pnlInfoDigito->isVisible());
    QTest::mouseClick(t->img1, Qt::LeftButton);
    EXPECT_TRUE(t->pnlInfoDigito->isVisible());
    EXPECT_TRUE(t->lblInfoDigito->text().startsWith(
        QStringLiteral("O resultado do imposto demonstrado para a opção \"Simplificada\" é um "
                       "valor aproximado.")));
    // Integer division, as in the expected position: a page 601 pixels high puts the panel at 300.
    EXPECT_EQ(t->pnlInfoDigito->y(), t->tbsComparativo->height() / 2);
    CapturarTela(*t, QStringLiteral("simulacao-separacao-informacao"));
    QTest::mouseClick(t->btnFecharMsg, Qt::LeftButton);
    EXPECT_FALSE(t->pnlInfoDigito->isVisible());

    // Without a taxation model chosen, only the warning.
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(t->btnUnificar, Qt::LeftButton);
    // Comparing the whole list also proves that no second message followed the warning.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Para prosseguir você deve informar a "
                                                   "tributação para a declaração a separar.")});
    t->rdbSImpDescSimp->setChecked(true);
    // Clearing comes before queuing the confirmation, so that the messages read below belong to
    // this click alone.
    TDialogosRoteirizados::Padrao().Limpar();
    Confirmar(1);
    QTest::mouseClick(t->btnUnificar, Qt::LeftButton);
    EXPECT_TRUE(Textos().contains(QStringLiteral("Informações gravadas com sucesso.")));
    // The order matters: the message that the data was saved appears along the way, and the one
    // announcing the separation must close the sequence.
    EXPECT_TRUE(Textos().last().startsWith(QStringLiteral("Declaração separada com sucesso.")))
        << Textos().join(u'|').toStdString();
    // Once officialized, the button is disabled, so the same screen cannot separate the
    // declaration a second time.
    EXPECT_FALSE(t->btnUnificar->isEnabled());
    EXPECT_TRUE(t->chkbxOficializar->isChecked());
    // The folder and the file are named after the dependant's bare CPF, and the ten zeros in the
    // file name match the numReciboTransmitido checked below.
    const QByteArray nova = Ler(Em(QStringLiteral("IRPF2025/aplicacao/Dados/52998224725/"
                                                  "52998224725-0000000000.xml")));
    // This value goes with the simplified option checked above.
    EXPECT_TRUE(nova.contains("tipoDeclaracao=\"1\""));
    EXPECT_TRUE(nova.contains("numReciboTransmitido=\"0000000000\""));
    EXPECT_TRUE(nova.contains("exercicio=\"2025\""));
    // This is the name supplied by FCadastro, not the "ANA & FILHA" of the dependant's list, so
    // the data confirmed in the form is what gets written.
    EXPECT_TRUE(nova.contains("ANA SEPARADA"));
    // The address comes from the holder's, with the municipality's code of the tables.
    EXPECT_TRUE(nova.contains("uf=\"DF\"")) << nova.left(4000).toStdString();
    EXPECT_TRUE(nova.contains("municipio=\"9701\"")) << nova.left(4000).toStdString();
    // Separating a single dependant leaves no .BKP of the holder, whereas the route for several
    // dependants leaves that file in place with its contents.
    EXPECT_FALSE(QFileInfo::exists(DeclA(".BKP")));
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT unificada FROM Unificacao WHERE "
                                "UnificacaoId = ?"),
                 {t->FSeparacaoId}),
              QStringLiteral("1"));
    // Reopening by id adds no row.
    const QString linhas = Um(EConexao::cn, QStringLiteral("SELECT COUNT(*) FROM Unificacao"));
    // The id is copied out first because the next line destroys the screen that holds it.
    const int id = t->FSeparacaoId;
    t.reset();
    auto outra = std::make_unique<TfrmSimulacaoSeparacao>(exercicio);
    outra->FCpfOrig = A;
    outra->FNrCpfs = 1;
    outra->vtDependente = {Ana()};
    // Giving the id before show() is what makes the screen reopen the existing simulation instead
    // of recording another one. FIntegridade and FCadastro are left unset here, as this part ends
    // at the refusal.
    outra->FSeparacaoId = id;
    outra->FPastas = [this] { return Resultado<TPastasUnificacao>(Pastas(false)); };
    outra->show();
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT COUNT(*) FROM Unificacao")), linhas);
    // The holder is separated now: only the refusal.
    EXPECT_EQ(T(outra->AStatus), QStringLiteral("Separada"));
    TDialogosRoteirizados::Padrao().Limpar();
    int modo = 0;
    // modo stays 0 unless the window really is a TfrmSeparacaoComplementar, so the 2 expected
    // below proves both the kind of dialog and the mode it opened in. Returning 0 rejects it.
    TDialogosRoteirizados::Padrao().ResponderJanela([&modo](QDialog* d) {
        if (auto* c = qobject_cast<TfrmSeparacaoComplementar*>(d))
            modo = c->FSelecionarTela;
        return 0;
    });
    QTest::mouseClick(outra->btnUnificar, Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas().size(), 1);
    EXPECT_EQ(modo, 2);
}

// A 12-character tax in the dependant's column switches the PDF to the wide layout.
TEST_F(SeparacaoTelasTest, PdfLargoComImpostoLongo)
{
    auto t = Tela({Ana()});
    // Prints and returns the PDF's text, with "-" sending the pdftotext output to stdout. The list
    // is cleared on each call so that exactly one opened file is expected both times. value(0)
    // gives an empty path when nothing was opened; a fatal ASSERT cannot be used in a lambda that
    // returns a value.
    auto texto = [&] {
        TDialogosRoteirizados::Padrao().Limpar();
        QTest::mouseClick(t->btnImprimirGerarPDF, Qt::LeftButton);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Abertos().size(), 1);
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {TDialogosRoteirizados::Padrao().Abertos().value(0), QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString normal = texto();
    EXPECT_TRUE(normal.contains(QStringLiteral("Simulação da Separação de Declarações")));
    EXPECT_TRUE(normal.contains(QStringLiteral("+ Rend. Tributação Exclusiva")));
    // Changing the label is enough, because the PDF takes its figures from the screen's labels.
    // The caption tells the layouts apart: the normal one spells out "Tributação Exclusiva" and
    // the wide one shortens it to "Trib. Exclusiva".
    t->lblImposto[2]->setText(QStringLiteral("1.234.567,89"));
    const QString largo = texto();
    EXPECT_TRUE(largo.contains(QStringLiteral("+ Rend. Trib. Exclusiva")));
    EXPECT_TRUE(largo.contains(QStringLiteral("1.234.567,89")));
}

// A municipality the tables do not know (the holder's code without a name) is refused before
// anything is written: no empty code in the new declaration.
TEST_F(SeparacaoTelasTest, MunicipioForaDaTabelaNadaOficializa)
{
    // NomesMunicipios() is not called in this test, so the holder's municipality has no name to
    // look up.
    auto t = Tela({Ana()});
    t->rdbSImpDescSimp->setChecked(true);
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(t->btnUnificar, Qt::LeftButton);
    // Fatal on purpose of the calls below: last() must not be called on an empty list.
    ASSERT_FALSE(Textos().isEmpty());
    EXPECT_TRUE(
        Textos().last().startsWith(QStringLiteral("Ocorreram erro na gravação dos dados.")))
        << Textos().join(u'|').toStdString();
    EXPECT_TRUE(Textos().last().contains(QStringLiteral("tabela de municípios")));
    EXPECT_FALSE(t->chkbxOficializar->isChecked());
    // Checks the whole folder, not just the XML, so a directory created before the refusal would
    // also fail the test.
    EXPECT_FALSE(QFileInfo::exists(Em(QStringLiteral("IRPF2025/aplicacao/Dados/52998224725"))));
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT unificada FROM Unificacao WHERE UnificacaoId = ?"),
                 {t->FSeparacaoId}),
              QStringLiteral("0"));
}

// A holder's declaration that does not read whole: the screen says so and offers no
// officializing; the file stays as it was.
TEST_F(SeparacaoTelasTest, TitularIlegivelNaoOficializa)
{
    const QString arquivo = DeclA(".XML");
    // Only the first 3000 bytes are kept, which cuts the XML before its closing tags. The damaged
    // file must be in place before Tela(), since the declaration is read when the screen opens.
    Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(A),
            Ler(DADOS_DECL + QStringLiteral("holder.xml")).left(3000));
    // Read after the truncation, so the final comparison is against the damaged file and catches
    // any attempt to rewrite it.
    const QByteArray antes = Ler(arquivo);
    auto t = Tela({Ana()});
    // There is no Limpar() after Tela() here: the message appears while the screen opens and would
    // be lost.
    EXPECT_TRUE(Textos().join(u'|').contains(QStringLiteral("não pôde ser lida por inteiro")))
        << Textos().join(u'|').toStdString();
    EXPECT_FALSE(t->btnUnificar->isEnabled());
    EXPECT_FALSE(t->chkbxOficializar->isEnabled());
    EXPECT_EQ(Ler(arquivo), antes);
}

// The comparison PDF of one dependant: the holder's file name and the screen's texts.
TEST_F(SeparacaoTelasTest, PdfDeUmDependenteComOsTextosDaTela)
{
    auto t = Tela({Ana()});
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(t->btnImprimirGerarPDF, Qt::LeftButton);
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Abertos().size(), 1);
    const QString arquivo = TDialogosRoteirizados::Padrao().Abertos().first();
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("COMP") + A + QStringLiteral(".PDF"));
    // Both paths are normalized, so differences in separators or redundant segments do not count.
    EXPECT_EQ(QDir::cleanPath(QFileInfo(arquivo).absolutePath()),
              QDir::cleanPath(Em(QStringLiteral("RelatoriosCartas/%1/2025/PDFs").arg(A))));
    CapturarPaginaPdf(arquivo, QStringLiteral("PdfSimulacaoSeparacao"));
    QProcess p;
    // The -layout option keeps the text in its position on the page, which keeps the captions and
    // figures of a line together.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Fixed texts are mixed with values read from the screen, so the PDF must agree with what is
    // displayed. The issue date is a constant and holds only while the program's clock is at
    // 10/03/2025; the base year is the one before the 2025 exercise.
    const QStringList esperados = {
        QStringLiteral("Simulação da Separação de Declarações"),
        QStringLiteral("Ano Base 2024"),
        QStringLiteral("Emissão: 10/03/2025"),
        QStringLiteral("Declaração a Separar"),
        QStringLiteral("+ Rend. Tributação Exclusiva"),
        QStringLiteral("Total Aplicações"),
        QStringLiteral("CPF: ") + T(t->lblCpfB),
        T(t->lblValor[0][0]),
        T(t->lblValor[1][0]),
        T(t->lblValor[2][0]),
        T(t->lblImposto[2]),
        t->rdbSImpDescComp->text(),
        t->rdbSImpDescSimp->text(),
        QStringLiteral("Página: 1"),
    };
    for (const QString& e : esperados)
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
}

// A dependant with nothing of its own: neither tax to pay nor refund, the refund's captions.
TEST_F(SeparacaoTelasTest, DependenteSemImpostoNenhum)
{
    auto t = Tela({{QStringLiteral("21"), QStringLiteral("PEDRO FILHO"),
                    QStringLiteral("123.456.789-09"), QStringLiteral("03/04/2012")}});
    EXPECT_EQ(T(t->lblImposto[2]), QStringLiteral("0,00"));
    EXPECT_EQ(T(t->SImpostoSimp), QStringLiteral("0,00"));
    EXPECT_EQ(t->rdbSImpDescComp->text(), QStringLiteral("Imposto a restituir (completa)"));
    EXPECT_EQ(t->rdbSImpDescSimp->text(), QStringLiteral("Imposto a restituir (simplificada)"));
    EXPECT_TRUE(t->rdbSImpDescComp->isVisible());
    // A zero result does not prevent officializing. What does is the missing CPF, as the next test
    // shows.
    EXPECT_TRUE(t->chkbxOficializar->isEnabled());
}

// A CPF of "0" means the dependant has none. The simulation still opens, but with a zeroed column,
// no taxation options and no officializing, since the new declaration is identified by that CPF.
TEST_F(SeparacaoTelasTest, DependenteSemCpfZerado)
{
    auto t = Tela({{QStringLiteral("22"), QStringLiteral("CAIO"), QStringLiteral("0"), {}}});
    for (QLabel* l : t->lblValor[2])
        EXPECT_EQ(T(l), QStringLiteral("0,00"));
    EXPECT_FALSE(t->rdbSImpDescComp->isVisible());
    EXPECT_FALSE(t->img1->isVisible());
    EXPECT_FALSE(t->chkbxOficializar->isEnabled());
}

TEST_F(SeparacaoTelasTest, VariosDependentesListaEOficializa)
{
    QList<TSeparacaoDependente> deps = {
        {QStringLiteral("21"), QStringLiteral("ANA & FILHA"), ANA_F, QStringLiteral("01/02/2010")},
        {QString(), QStringLiteral("SEM CODIGO"), QStringLiteral("0"), {}},
        {QStringLiteral("11"),
         QStringLiteral("PEDRO FILHO"),
         QStringLiteral("123.456.789-09"),
         {}}};
    // Thirteen more make sixteen dependants, one above the fifteen panels expected to be visible.
    for (int i = 0; i < 13; ++i)
        deps << TSeparacaoDependente{
            QStringLiteral("24"), QStringLiteral("OUTRO %1").arg(i), QStringLiteral("0"), {}};
    auto t = Tela(deps);
    int visiveis = 0;
    for (QWidget* p : t->pnlDependente)
        visiveis += p->isVisible() ? 1 : 0;
    EXPECT_EQ(visiveis, 15);
    // The list is ordered by code and not by input: Pedro came third but his code 11 puts him
    // first, followed by Ana with 21.
    EXPECT_TRUE(T(t->lblCodigoDep[0]).startsWith(QStringLiteral("11 - Companheiro")))
        << T(t->lblCodigoDep[0]).toStdString();
    EXPECT_TRUE(T(t->lblCodigoDep[1]).startsWith(QStringLiteral("21 - ")));
    // The right side is rebuilt from the label after its first five characters, so this checks
    // only the "24 - " prefix. It also shows that the dependant without a code does not take the
    // last visible place.
    EXPECT_EQ(T(t->lblCodigoDep[14]), QStringLiteral("24 - ") + T(t->lblCodigoDep[14]).mid(5));

    // Only the first three: the list and the officializing.
    t.reset();
    // The dependants' rows go before the simulations they refer to through UnificacaoId. With both
    // tables empty, the next screen starts a simulation of its own.
    Executar(EConexao::cn, QStringLiteral("DELETE FROM SeparacaoDependente"));
    Executar(EConexao::cn, QStringLiteral("DELETE FROM Unificacao"));
    auto tres = Tela(deps.mid(0, 3));
    // An empty code is shown as "Inexistente" and comes after the coded ones: 11, 21, then this
    // one at index 2.
    EXPECT_EQ(T(tres->lblCodigoDep[2]), QStringLiteral("Inexistente"));
    TDialogosRoteirizados::Padrao().Limpar();
    // Several dependants open the dialog in mode 3, against mode 1 for a single one.
    Confirmar(3);
    QTest::mouseClick(tres->btnUnificar, Qt::LeftButton);
    EXPECT_TRUE(Textos().last().endsWith(QStringLiteral("O Fiscor deve ser reiniciado.")))
        << Textos().join(u'|').toStdString();
    EXPECT_EQ(Ler(DeclA(".BKP")), "bkp A");
    // Ana has a valid CPF, yet this route creates no declaration for her; that happens only when
    // she is separated alone.
    EXPECT_FALSE(QFileInfo::exists(Em(QStringLiteral("IRPF2025/aplicacao/Dados/52998224725"))));

    // The comparison PDF of several dependants.
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(tres->btnImprimirGerarPDF, Qt::LeftButton);
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Abertos().size(), 1);
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {TDialogosRoteirizados::Padrao().Abertos().first(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Simulação da Separação de Declarações")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ano Base 2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de dependentes desvinculado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDRO FILHO")));
}

TEST_F(SeparacaoTelasTest, DadosDoNovoContribuinte)
{
    DefinirAgora(QDateTime(QDate(2025, 3, 10), QTime(14, 25, 0)));
    TRecCadNovoContribuinte r;
    // The CPF comes in as bare digits and the form shows it punctuated and locked, as checked
    // below.
    r.DadosDependente = {QStringLiteral("11"), QStringLiteral("ANA"),
                         QStringLiteral("11144477735"), QStringLiteral("01/02/1990")};
    r.PossuiConjuge = true;
    r.DadosContribuinte.CpfConjuge = QStringLiteral("987.654.321-00");
    r.Tributacao = QStringLiteral("C");
    r.DadosContribuinte.DDDTelefone = QStringLiteral("11");
    r.DadosContribuinte.Telefone = QStringLiteral("912345678");
    TfrmCadNovoContribuinte d(exercicio);
    d.FDadosContribuinte = r;
    d.show();
    EXPECT_EQ(d.edtCPF->text(), QStringLiteral("111.444.777-35"));
    EXPECT_FALSE(d.edtCPF->isEnabled());
    // Nine-digit phones, prefilled and typed, keep every digit; a tenth is not typed.
    EXPECT_EQ(d.edtTelefone->text(), QStringLiteral("91234-5678"));
    // Ten digits are typed with a space among them. The space is ignored, the first nine digits
    // stay as 98765-4321 and the final 0 is dropped.
    QTest::keyClicks(d.edtCelular, QStringLiteral("98765432 10"));
    QTest::keyClick(d.edtCelular, Qt::Key_Return);
    EXPECT_EQ(d.edtCelular->text(), QStringLiteral("98765-4321"));
    // Replaces the last digit of a prefilled number: 91234-5678 loses its 8 and gets a 9. This
    // shows that a full field can still be edited.
    QTest::keyClick(d.edtTelefone, Qt::Key_End);
    QTest::keyClick(d.edtTelefone, Qt::Key_Backspace);
    QTest::keyClicks(d.edtTelefone, QStringLiteral("9"));
    QTest::keyClick(d.edtTelefone, Qt::Key_Return);
    EXPECT_EQ(d.edtTelefone->text(), QStringLiteral("91234-5679"));
    CapturarTela(d, QStringLiteral("separacao-novo-contribuinte"));
    // The spouse answer "Não" then "Sim" brings the CPF back.
    d.rdbNaoConjuge->setChecked(true);
    EXPECT_TRUE(d.edtCPFConjuge->text().isEmpty());
    d.rdbSimConjuge->setChecked(true);
    EXPECT_EQ(d.edtCPFConjuge->text(), QStringLiteral("987.654.321-00"));
    // Birth dates outside the range are refused; the day before the limit is taken.
    const QString invalida =
        QStringLiteral("Data informada no campo Data nascimento não é válida.");
    // Both limits are themselves refused. The messages are cleared on each pass so that each date
    // must produce its own single warning.
    for (const QDate& data : {QDate(2024, 12, 31), QDate(1900, 1, 1)}) {
        TDialogosRoteirizados::Padrao().Limpar();
        d.edtDtNascimento->setDate(data);
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(Textos(), QStringList{invalida}) << data.toString().toStdString();
        EXPECT_FALSE(d.FConfirmar);
    }
    TDialogosRoteirizados::Padrao().Limpar();
    // The date is still the refused 01/01/1900 from the loop, yet only the name is reported: the
    // name is checked before the date, and the first failure ends the validation.
    d.edtContribuinte->clear();
    QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Campo Contribuinte não pode ser deixado em "
                                                   "branco.")});
    d.edtContribuinte->setText(QStringLiteral("ANA NOVA"));
    d.edtDtNascimento->setDate(QDate(2024, 12, 30));
    QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(d.FConfirmar);
    EXPECT_EQ(d.FDadosContribuinte.DadosContribuinte.Nome, QStringLiteral("ANA NOVA"));
    EXPECT_EQ(d.FDadosContribuinte.DadosContribuinte.DtNasc, QStringLiteral("30/12/2024"));
    // The phones return with their hyphen, even the one that came in as bare digits.
    EXPECT_EQ(d.FDadosContribuinte.DadosContribuinte.Telefone, QStringLiteral("91234-5679"));
    EXPECT_EQ(d.FDadosContribuinte.DadosContribuinte.Celular, QStringLiteral("98765-4321"));
    // Confirming empties the dependant's CPF in the returned record, although it came in filled.
    EXPECT_TRUE(d.FDadosContribuinte.DadosDependente.Cpf.isEmpty());

    // "Cancelar" and "Sim": the record as it came.
    TDialogosRoteirizados::Padrao().Limpar();
    // Queued after Limpar(), this answers the question that the cancel button asks. The second
    // form gets its own copy of r, which the first one did not change.
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    TfrmCadNovoContribuinte c(exercicio);
    c.FDadosContribuinte = r;
    c.show();
    c.edtContribuinte->setText(QStringLiteral("OUTRO"));
    QTest::mouseClick(c.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(c.FConfirmar);
    EXPECT_EQ(c.FDadosContribuinte.DadosDependente.Nome, QStringLiteral("ANA"));
}

TEST_F(SeparacaoTelasTest, ArvoreDeOcupacoes)
{
    // The rows are inserted before the form is built. The occupation belongs to the group whose
    // code begins its own: 22225 hangs under 22.
    Executar(EConexao::cn, QStringLiteral("INSERT INTO OcupacaoPrincipal1 (Codigo, Descricao) "
                                          "VALUES ('22', 'GRUPO')"));
    Executar(EConexao::cn, QStringLiteral("INSERT INTO OcupacaoPrincipal2 (Codigo, Descricao) "
                                          "VALUES ('22225', 'OCUPACAO')"));
    TfrmOcupacaoPrincipal o(exercicio);
    o.show();
    ASSERT_GE(o.tvOcup->topLevelItemCount(), 1);
    // The group is searched for by its text because the tree may hold other groups, so its
    // position is not fixed.
    QTreeWidgetItem* grupo = nullptr;
    for (int i = 0; i < o.tvOcup->topLevelItemCount(); ++i)
        if (o.tvOcup->topLevelItem(i)->text(0) == QStringLiteral("GRUPO"))
            grupo = o.tvOcup->topLevelItem(i);
    ASSERT_NE(grupo, nullptr);
    o.tvOcup->setCurrentItem(grupo);
    // The handler acts on the current item, so it is called directly after selecting one. On a
    // group it chooses nothing: the form stays open and the code stays empty.
    o.tvOcupDblClick();
    EXPECT_TRUE(o.isVisible());
    EXPECT_TRUE(o.FCodigo.isEmpty());
    o.tvOcup->setCurrentItem(grupo->child(0));
    o.tvOcupDblClick();
    // The code returned leaves out the group's two digits: 22225 gives 225.
    EXPECT_EQ(o.FCodigo, QStringLiteral("225"));
    EXPECT_EQ(o.FDescricao, QStringLiteral("OCUPACAO"));
}

}   // namespace
