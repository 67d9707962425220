// The office's settings: the box rules, the office's number on load and at save, the logo, the
// cash options, the tax program's folders and the saved row.

#include "../registry/BaseRegistro.h"

#include "CapturaTela.h"
#include "FilhoPorNome.h"
#include <data/TExercicio.h>

#include <panel/RegrasParametros.h>
#include <panel/telas/TfrmParametros.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <data/TParametros.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the settings screen as a user would and checks both what it says and what it stores. A
// test usually saves a starting row through TParametros, opens the form, moves the focus or
// clicks, and then reads the recorded dialog texts and the columns of ParametrosSistema. The
// formatting and validation rules are also checked on their own, without a form. The scripted
// dialogs are shared by everything in a test: answers and paths are queued before the click that
// needs them, and Limpar separates one step's texts from the next.
class ParametrosTest : public BaseRegistro
{
protected:
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // The screen works on the exercise it is given (ex), not on the process-wide year.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        // Only the search of these tests' own disk: the fixture's program folders are forgotten.
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), QString());
    }

    // The stored office and cash options, as another screen would have saved them.
    void Gravar(const std::function<void(TParametros&)>& preencher)
    {
        TParametros p(ex);
        // Loading first lets the callback change a few fields on top of what is already stored. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        preencher(p);
        const ResultadoSimples r = p.Salvar();
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }
    // Saves an office that is already identified, so the form opens with its number and name
    // locked. The percentage is filled in because the form refuses to save without one, which
    // would get in the way of tests about other fields.
    void GravarEscritorio(const QString& cnpj, const QString& pastaXml = QString())
    {
        Gravar([&](TParametros& p) {
            p.FEscritorio.FCnpj = cnpj;
            p.FEscritorio.FCaminhoDeclaracoesXML = pastaXml;
            p.FEscritorio.FNome = QStringLiteral("ESCRITORIO MODELO");
            p.FParametrosCaixa.FPercentualdespesasMedicas = QStringLiteral("20");
        });
    }

    QString Coluna(const QString& coluna)
    {
        // A column name cannot be a bound value, so it is placed in the text of the query; the
        // callers pass fixed names.
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT %1 FROM ParametrosSistema").arg(coluna));
    }

    // Opens the form on the company tab (1, the default) or on the cash tab (2). The caller owns
    // the form, which is closed and destroyed when the pointer goes out of scope.
    std::unique_ptr<TfrmParametros> Abrir(int opcao = 1)
    {
        auto form = std::make_unique<TfrmParametros>(ex, opcao);
        form->FEsperaPassoMs = 0;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(form->Carregado()) << form->ErroCarga().toStdString();
        form->show();
        // hasFocus is only true inside the active window, so the focus checks would fail without
        // this.
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // The focus leaves `caixa` for another box of the form, as a Tab would.
    static void Sair(QLineEdit* caixa, QWidget* outro)
    {
        // The box must hold the focus before it can lose it; otherwise no leaving rule would run.
        // The events are processed after each move so that a form that sends the focus back has
        // done so before the test looks.
        caixa->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        outro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    static QStringList Textos() { return dialogos().Textos(); }

    // Writes a real image of the given size in the format its name announces: PNG for a png suffix
    // in either case, JPEG for anything else. Returns its full path.
    QString Jpeg(const QString& nome, int largura, int altura)
    {
        const QString arquivo = raiz.Em(QStringLiteral("imagens/") + nome);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QImage imagem(largura, altura, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        imagem.fill(Qt::darkBlue);
        EXPECT_TRUE(
            imagem.save(arquivo, QFileInfo(nome).suffix().toUpper() == u"PNG" ? "PNG" : "JPG"));
        return arquivo;
    }

    // The exercise the screens are given.
    TExercicio ex = TExercicio(2025, &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);
};

// Covers the rules as plain functions; the form tests below check that the screen applies them.
TEST(RegrasParametros, TelefoneCepEIdentificacao)
{
    struct Caso
    {
        const char* entrada;
        const char* esperado;   // nullptr: refused
    };
    // Eleven digits take the form with a nine-digit number. Ten digits get a blank where the extra
    // digit would stand, so "1187654321" becomes "(11)  8765-4321" with two spaces. A formatted
    // number comes back unchanged, and an empty one is accepted as empty, not refused.
    const Caso telefones[] = {{"11987654321", "(11) 98765-4321"},
                              {"1187654321", "(11)  8765-4321"},
                              {"123", nullptr},
                              {"(11) 98765-4321", "(11) 98765-4321"},
                              {"12345678901234567", nullptr},
                              {"", ""}};
    for (const Caso& c : telefones) {
        SCOPED_TRACE(c.entrada);
        const auto r = TelefoneAoSair(QString::fromUtf8(c.entrada));
        // Stops on a mismatch, so the comparison below is reached only when both sides agree on
        // whether the value was refused.
        ASSERT_EQ(r.has_value(), c.esperado != nullptr);
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf8(c.esperado));
        }
    }
    // Eight digits are needed, with or without the hyphen; seven digits or letters are refused,
    // and empty is allowed.
    const Caso ceps[] = {{"01310100", "01310-100"},
                         {"01310-100", "01310-100"},
                         {"0131010", nullptr},
                         {"abc", nullptr},
                         {"", ""}};
    for (const Caso& c : ceps) {
        SCOPED_TRACE(c.entrada);
        const auto r = CepAoSair(QString::fromUtf8(c.entrada));
        ASSERT_EQ(r.has_value(), c.esperado != nullptr);
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf8(c.esperado));
        }
    }
    struct CasoId
    {
        const char* armazenado;
        bool fisica;
        const char* mostrado;
    };
    // Three leading zeros alone do not make a 14-digit number a CPF; the remaining 11 digits must
    // also have valid check digits. 52998224725 does, so it is shown as a CPF. For 111111111 the
    // check digits are 11, so 11111111112 fails and the whole number is shown as a CNPJ. A short
    // number fills the CNPJ mask as far as it goes: "123456" gives "12.345.6/-".
    const CasoId ids[] = {{"00052998224725", true, "529.982.247-25"},
                          {"00011111111112", false, "00.011.111/1111-12"},
                          {"11222333000181", false, "11.222.333/0001-81"},
                          {"11.222.333/0001-81", false, "11.222.333/0001-81"},
                          {"123456", false, "12.345.6/-"}};
    for (const CasoId& c : ids) {
        SCOPED_TRACE(c.armazenado);
        const TIdentificacaoEscritorio id =
            IdentificacaoEscritorio(QString::fromUtf8(c.armazenado));
        EXPECT_EQ(id.FFisica, c.fisica);
        EXPECT_EQ(id.FNumero, QString::fromUtf8(c.mostrado));
    }
    // Path separators, a colon and blank names are refused, while a dot or an inner space is
    // allowed.
    for (const char* nome : {"../x", "a/b", "a\\b", "x:y", "", "  "})
        EXPECT_FALSE(NomeEsquemaValido(QString::fromUtf8(nome))) << nome;
    for (const char* nome : {"Azul", "Azul.xml", "Tema Escuro 2"})
        EXPECT_TRUE(NomeEsquemaValido(QString::fromUtf8(nome))) << nome;
}

TEST_F(ParametrosTest, IdentificacaoAoAbrirSomenteLeitura)
{
    struct Caso
    {
        const char* armazenado;
        bool fisica;
        const char* mostrado;
    };
    const Caso casos[] = {{"00052998224725", true, "529.982.247-25"},
                          {"00011111111112", false, "00.011.111/1111-12"},
                          {"11222333000181", false, "11.222.333/0001-81"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.armazenado);
        // Each turn overwrites the stored number, and the form opened after it must show the new
        // one.
        GravarEscritorio(QString::fromUtf8(c.armazenado));
        auto form = Abrir();
        EXPECT_EQ(form->rbFisica->Checked(), c.fisica);
        EXPECT_EQ(form->rbJuridica->Checked(), !c.fisica);
        EXPECT_EQ(form->edCNPJCPF->text(), QString::fromUtf8(c.mostrado));
        // A stored number locks both the number and the name, for a person as well as for a
        // company.
        EXPECT_FALSE(form->edCNPJCPF->isEnabled());
        EXPECT_FALSE(form->edRazaoSocial->isEnabled());
        EXPECT_EQ(form->pcParametros->currentWidget(), form->tsEmpresa);
    }
    auto caixa = Abrir(2);
    EXPECT_EQ(caixa->pcParametros->currentWidget(), caixa->tsCaixa);
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Parâmetros do Sistema"));
}

TEST_F(ParametrosTest, TelefoneCepEPercentualAoSairDaCaixa)
{
    GravarEscritorio(QStringLiteral("11222333000181"));
    auto form = Abrir();
    // Letters typed are dropped.
    form->edTelefone->setFocus();
    // Goes through real key presses, because the filter on typed characters is what is being
    // checked.
    QTest::keyClicks(form->edTelefone, QStringLiteral("11a98b765c4321"));
    EXPECT_EQ(form->edTelefone->text(), QStringLiteral("11987654321"));
    Sair(form->edTelefone, form->edCRC);
    EXPECT_EQ(form->edTelefone->text(), QStringLiteral("(11) 98765-4321"));
    // Sets the whole text without key presses; only the formatting on leaving the box matters
    // here.
    form->edTelefone->setText(QStringLiteral("1187654321"));
    Sair(form->edTelefone, form->edCRC);
    EXPECT_EQ(form->edTelefone->text(), QStringLiteral("(11)  8765-4321"));
    EXPECT_TRUE(Textos().isEmpty());

    form->edTelefone->setText(QStringLiteral("123"));
    Sair(form->edTelefone, form->edCRC);
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Número inválido, por favor digite novamente\r"
                                         "utilizando DD. Ex: 99123456789 ou 9912345678")});
    EXPECT_EQ(dialogos().Pedidos().last().titulo, QStringLiteral("Atenção"));
    // A refused value keeps the user in the box, even though the focus had already been moved to
    // the next one.
    EXPECT_TRUE(form->edTelefone->hasFocus());
    // Leaves the box empty, which the rule accepts, so that later focus changes do not bring the
    // message back.
    form->edTelefone->clear();

    struct Caso
    {
        const char* cep;
        const char* fica;   // nullptr: refused
    };
    const Caso ceps[] = {{"01310100", "01310-100"}, {"0131010", nullptr}, {"abc", nullptr}};
    for (const Caso& c : ceps) {
        SCOPED_TRACE(c.cep);
        // Each case starts with no recorded texts, so the accepted one can prove that nothing was
        // shown.
        dialogos().Limpar();
        form->edCEP->setText(QString::fromUtf8(c.cep));
        Sair(form->edCEP, form->edCRC);
        if (c.fica) {
            EXPECT_EQ(form->edCEP->text(), QString::fromUtf8(c.fica));
            EXPECT_TRUE(Textos().isEmpty());
        } else {
            EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                                    "Número do CEP incorreto. Favor informar o número do CEP "
                                    "correto com ou sem traço.")});
            EXPECT_TRUE(form->edCEP->hasFocus());
        }
    }
    // The last case left a refused value behind; an empty box raises no message when the focus
    // moves on.
    form->edCEP->clear();

    dialogos().Limpar();
    // A widget on a hidden page cannot take the focus, so the cash tab has to be in front first.
    form->pcParametros->setCurrentWidget(form->tsCaixa);
    form->edtPercDespMedicas->clear();
    form->edtPercDespMedicas->setFocus();
    QTest::keyClicks(form->edtPercDespMedicas, QStringLiteral("15x0"));
    // The letter is dropped while typing, but the limit of 100 is not applied until the box is
    // left: "15x0" stands as 150 up to then.
    EXPECT_EQ(form->edtPercDespMedicas->text(), QStringLiteral("150"));
    Sair(form->edtPercDespMedicas, form->FPerguntas[0].FSim);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Valor não pode ser maior que 100.")});
    EXPECT_TRUE(form->edtPercDespMedicas->hasFocus());
}

TEST_F(ParametrosTest, SalvarRecusaNumeroEPercentualEGravaALinha)
{
    // A fresh installation: the number and the name are typed once.
    auto form = Abrir();
    EXPECT_TRUE(form->edCNPJCPF->isEnabled());
    EXPECT_TRUE(form->edRazaoSocial->isEnabled());
    form->rbFisica->SetChecked(true);
    // Ten digits, one short of a CPF. This gets the message about an incorrect number, which
    // differs from the one about check digits below.
    form->edCNPJCPF->setText(QStringLiteral("5299822472"));
    form->edRazaoSocial->setText(QStringLiteral("ESCRITORIO NOVO"));
    // Moves away from the company tab on purpose, so the check below proves that Salvar brings the
    // user back to the tab with the faulty field.
    form->pcParametros->setCurrentWidget(form->tsCaixa);
    EXPECT_FALSE(form->Salvar());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Número de CPF incorreto. Favor informar um número válido de CPF.")});
    EXPECT_EQ(form->pcParametros->currentWidget(), form->tsEmpresa);

    // Check digits that do not fit (and a repeated digit) are refused: nothing is saved, the
    // number stays open to be corrected.
    struct TRecusa
    {
        bool fisica;
        const char* numero;
        const char* mensagem;
    };
    // The check digits of 12.345.678/0001 are 95 and not 00, and 52998224726 is one off from the
    // valid 52998224725. 11111111111 does satisfy the check-digit sums, so it needs the separate
    // rule against a repeated digit.
    const TRecusa recusas[] = {
        {false, "12.345.678/0001-00",
         "Número de CNPJ com dígitos verificadores inválidos. Favor informar um número válido de "
         "CNPJ."},
        {true, "52998224726",
         "Número de CPF com dígitos verificadores inválidos. Favor informar um número válido de "
         "CPF."},
        {true, "11111111111",
         "Número de CPF com dígitos verificadores inválidos. Favor informar um número válido de "
         "CPF."}};
    for (const TRecusa& r : recusas) {
        SCOPED_TRACE(r.numero);
        dialogos().Limpar();
        (r.fisica ? form->rbFisica : form->rbJuridica)->SetChecked(true);
        form->edCNPJCPF->setText(QString::fromUtf8(r.numero));
        form->pcParametros->setCurrentWidget(form->tsCaixa);
        EXPECT_FALSE(form->Salvar());
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(form->pcParametros->currentWidget(), form->tsEmpresa);
        EXPECT_TRUE(form->edCNPJCPF->isEnabled());
        // The column is still empty after the refusal. A number stored by mistake would also lock
        // the box the next time the form opened.
        EXPECT_EQ(Coluna(QStringLiteral("Cnpj")), QString());
    }
    form->rbFisica->SetChecked(true);

    dialogos().Limpar();
    form->edCNPJCPF->setText(QStringLiteral("52998224725"));
    // The number is now valid, so the save gets as far as the percentage. The order is visible in
    // the result: the CPF has already been formatted when the percentage is refused.
    form->edtPercDespMedicas->clear();
    EXPECT_FALSE(form->Salvar());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "O campo Percentual das Depesas Médicas é obrigatório. Informe um "
                            "número maior que zero.")});
    EXPECT_EQ(form->pcParametros->currentWidget(), form->tsCaixa);
    EXPECT_EQ(form->edCNPJCPF->text(), QStringLiteral("529.982.247-25"));

    dialogos().Limpar();
    form->edtPercDespMedicas->setText(QStringLiteral("30"));
    form->edCRC->setText(QStringLiteral("SP-123456"));
    // findText gives -1 for an unknown entry, which would clear the selection; the check on the
    // Estado column further down would then fail.
    form->cbEstado->setCurrentIndex(form->cbEstado->findText(QStringLiteral("SP")));
    form->edRodape->setText(QStringLiteral("Rodapé do escritório"));
    form->chkVincularBaixa->SetChecked(true);
    EXPECT_TRUE(form->Salvar());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Informações salvas com sucesso.")});
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Coluna(QStringLiteral("Cnpj")), QStringLiteral("529.982.247-25"));
    // "S" is what is stored when the individual option is chosen.
    EXPECT_EQ(Coluna(QStringLiteral("TipoPessoa")), QStringLiteral("S"));
    EXPECT_EQ(Coluna(QStringLiteral("Nome")), QStringLiteral("ESCRITORIO NOVO"));
    EXPECT_EQ(Coluna(QStringLiteral("Estado")), QStringLiteral("SP"));
    EXPECT_EQ(Coluna(QStringLiteral("Rodape")), QStringLiteral("Rodapé do escritório"));
    EXPECT_EQ(Coluna(QStringLiteral("VincularBaixa")), QStringLiteral("Sim"));
    // Nobody ticked this box: an unticked option is stored as "Não", not left empty.
    EXPECT_EQ(Coluna(QStringLiteral("ControlarMinimo")), QStringLiteral("Não"));
    EXPECT_EQ(Coluna(QStringLiteral("PercentualdespesasMedicas")), QStringLiteral("30"));
    // The two minimum ages were never filled in and are stored as 0.
    EXPECT_EQ(Coluna(QStringLiteral("IdadeMinimaCpfDependente")), QStringLiteral("0"));
    EXPECT_EQ(Coluna(QStringLiteral("IdadeMinimaCpfAlimentado")), QStringLiteral("0"));

    // Then they are read-only.
    auto depois = Abrir();
    EXPECT_FALSE(depois->edCNPJCPF->isEnabled());
    EXPECT_FALSE(depois->edRazaoSocial->isEnabled());
    EXPECT_EQ(depois->edRodape->text(), QStringLiteral("Rodapé do escritório"));
}

TEST_F(ParametrosTest, FalhaAoGravarMostraACausaENaoFecha)
{
    // The row has to exist already. The trigger below fires on UPDATE only, so a first save that
    // inserted the row would not be stopped by it.
    GravarEscritorio(QStringLiteral("11222333000181"));
    auto form = Abrir();
    // RAISE(ABORT) makes SQLite reject the statement with this text, which gives a real database
    // failure whose cause can be looked for in the message.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("CREATE TRIGGER bloqueio BEFORE UPDATE ON ParametrosSistema BEGIN "
                            "SELECT RAISE(ABORT, 'gravação bloqueada'); END"));
    form->edRodape->setText(QStringLiteral("outro"));
    EXPECT_FALSE(form->Salvar());
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().first().startsWith(
        QStringLiteral("Não foi possível gravar os dados de Parametros erro: ")));
    EXPECT_TRUE(Textos().first().contains(QStringLiteral("gravação bloqueada")));
    EXPECT_EQ(dialogos().Pedidos().first().tipo, TipoDialogo::Erro);
    EXPECT_TRUE(form->isVisible());
    // A failed save must leave the dialog open and not accepted, so that the user keeps what was
    // typed.
    EXPECT_NE(form->result(), QDialog::Accepted);
}

TEST_F(ParametrosTest, LogomarcaSomenteJpgDoTamanhoPermitido)
{
    GravarEscritorio(QStringLiteral("11222333000181"));
    auto form = Abrir();
    struct Caso
    {
        const char* arquivo;
        int largura;
        const char* mensagem;   // nullptr: taken
    };
    // The accepted file comes last, because the refused cases check that the path label is still
    // empty. The images are 49 high: 154 wide is taken and 200 is too large. The PNG has the
    // accepted size, so only its type can refuse it, and "Logo.JPG" shows that the case of the
    // extension does not matter.
    const Caso casos[] = {
        {"logo.png", 154, "Selecione um arquivo do tipo JPG."},
        {"grande.jpg", 200,
         "A imagem selecionada é maior do que o tamanho permitido pelo sistema. "},
        {"Logo.JPG", 154, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        dialogos().Limpar();
        // The path for the file chooser has to be waiting before the click that opens it.
        dialogos().ResponderCaminho(Jpeg(QString::fromUtf8(c.arquivo), c.largura, 49));
        QTest::mouseClick(form->btnLocalizar, Qt::LeftButton);
        QStringList mensagens = Textos();
        mensagens.removeAll(QString());   // the file chooser's own request
        if (c.mensagem) {
            EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(dialogos().Pedidos().last().tipo, TipoDialogo::Aviso);
            EXPECT_TRUE(form->lblCaminhoImagem->text().isEmpty());
        } else {
            EXPECT_TRUE(mensagens.isEmpty());
        }
    }
    // The source was written under "imagens", so a file directly under the root can only be the
    // copy the form made. The label and the saved column must both point to that copy, not to the
    // file the user chose.
    const QString copia = QDir(raiz.Caminho()).filePath(QStringLiteral("Logo.JPG"));
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_EQ(form->lblCaminhoImagem->text(), copia);
    EXPECT_FALSE(form->imgLogo->pixmap().isNull());
    EXPECT_EQ(dialogos().Pedidos().first().titulo, QStringLiteral("Selecione uma imagem."));
    dialogos().Limpar();
    EXPECT_TRUE(form->Salvar());
    EXPECT_EQ(Coluna(QStringLiteral("ArquivoLogo")), copia);
}

TEST_F(ParametrosTest, OpcoesDoCaixaComARegraDaRendaVariavel)
{
    // "X" is neither "S" nor "N" and shows what each question falls back to. The pair for variable
    // income is stored in conflict on purpose: "N" for the first question and "S" for the one that
    // depends on it.
    Gravar([](TParametros& p) {
        p.FEscritorio.FCnpj = QStringLiteral("11222333000181");
        p.FParametrosCaixa.FPercentualdespesasMedicas = QStringLiteral("20");
        p.FParametrosCaixa.FRendaVariavelPrejuizo = QStringLiteral("N");
        p.FParametrosCaixa.FRendaVariavelPrejuizoCompensar = QStringLiteral("S");
        p.FParametrosCaixa.FDescontoSimplificado = QStringLiteral("N");
        p.FParametrosCaixa.FRendTribPJExigSusp = QStringLiteral("X");
        p.FParametrosCaixa.FAtividadeRuralBens = QStringLiteral("S");
        p.FParametrosCaixa.FAtividadeRuralDividas = QStringLiteral("X");
    });
    auto form = Abrir(2);
    const auto& q = form->FPerguntas;
    EXPECT_TRUE(q[0].FNao->Checked());
    // Question 1 was stored as "X" and falls back to "Sim", while question 6, stored the same way,
    // falls back to "Não".
    EXPECT_TRUE(q[1].FSim->Checked());
    EXPECT_TRUE(q[2].FNao->Checked());
    // The second pair is disabled, on "Sim".
    EXPECT_TRUE(q[3].FSim->Checked());
    EXPECT_FALSE(q[3].FSim->isEnabled());
    EXPECT_FALSE(q[3].FNao->isEnabled());
    EXPECT_TRUE(q[5].FSim->Checked());
    EXPECT_TRUE(q[6].FNao->Checked());
    EXPECT_EQ(form->edtPercDespMedicas->text(), QStringLiteral("20"));

    QTest::mouseClick(q[2].FSim, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(q[2].FSim->Checked());
    // Answering "Sim" to the first question unlocks the second without changing its answer.
    EXPECT_TRUE(q[3].FSim->isEnabled());
    EXPECT_TRUE(q[3].FSim->Checked());
    QTest::mouseClick(q[2].FNao, Qt::LeftButton, {}, QPoint(5, 8));
    // Going back to "Não" also sets the dependent question to "Não" before locking it. Loading the
    // same state did not do that: the stored "Sim" was shown as it was.
    EXPECT_TRUE(q[3].FNao->Checked());
    EXPECT_FALSE(q[3].FNao->isEnabled());

    EXPECT_TRUE(form->Salvar());
    EXPECT_EQ(Coluna(QStringLiteral("DescontoSimplificado")), QStringLiteral("N"));
    // The fallback shown on the screen is what gets saved, so the unknown "X" is replaced by a
    // valid "S".
    EXPECT_EQ(Coluna(QStringLiteral("RendTribPjExigSusp")), QStringLiteral("S"));
    EXPECT_EQ(Coluna(QStringLiteral("RendaVariavelPrejuizo")), QStringLiteral("N"));
    // Follows the click above: the stored "S" has become "N".
    EXPECT_EQ(Coluna(QStringLiteral("RendaVariavelPrejuizoCompensar")), QStringLiteral("N"));
    EXPECT_EQ(Coluna(QStringLiteral("AtividadeRuralBens")), QStringLiteral("S"));
    EXPECT_EQ(Coluna(QStringLiteral("AtividadeRuralDividas")), QStringLiteral("N"));
}

TEST_F(ParametrosTest, RedefinirBuscaOsCincoAnosEGravaSemPastaNaoEncontrada)
{
    // An old folder is stored first, so the test can tell whether the search really replaced it.
    GravarEscritorio(QStringLiteral("11222333000181"), QStringLiteral("/antigo/IRPF2025"));
    EXPECT_EQ(Coluna(QStringLiteral("CaminhoDeclaracoesXML")), QStringLiteral("/antigo/IRPF2025"));
    // The tax programs of 2024 and 2022 on the tests' disk; none of 2025.
    const QString disco = raiz.CriarPasta(QStringLiteral("disco"));
    const QString p2024 = raiz.CriarPasta(QStringLiteral("disco/RFB/IRPF2024"));
    const QString p2022 = raiz.CriarPasta(QStringLiteral("disco/RFB/IRPF2022"));
    raiz.CriarArquivo(QStringLiteral("disco/RFB/IRPF2024/irpf.jar"), "jar");
    raiz.CriarArquivo(QStringLiteral("disco/RFB/IRPF2022/irpf.jar"), "jar");
    QStringList buscas;
    // Limits the search to the test's own disk and records each year as it is searched. The list
    // is held by reference, so it can be read and cleared between searches.
    servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
        TRaizesBuscaIrpf{{disco}, [&buscas](const QString& ano) { buscas << ano; }}));

    auto form = Abrir();
    EXPECT_EQ(form->lblAnoAtual->text(), QStringLiteral("IRPF2025"));
    // The boxes of earlier years run backwards from the current one: index i stands for 2024 - i,
    // so index 3 is 2021.
    EXPECT_EQ(form->lblAnoAnt[3]->text(), QStringLiteral("IRPF2021"));
    dialogos().Responder(RespostaDialogo::Sim);
    QTest::mouseClick(form->btnRedefinir, Qt::LeftButton);
    // All five years are searched, newest first, and a year that is not found does not stop the
    // ones after it.
    EXPECT_EQ(buscas,
              (QStringList{QStringLiteral("2025"), QStringLiteral("2024"), QStringLiteral("2023"),
                           QStringLiteral("2022"), QStringLiteral("2021")}));
    const QString nao = QStringLiteral("Não foi encontrado diretório do IRPF");
    EXPECT_EQ(form->edCaminhoDeclaracoesXML->text(), nao);
    // Both paths are cleaned before comparing, so a difference in how the same folder is written
    // does not count.
    EXPECT_EQ(QDir::cleanPath(form->edtAnoAnt[0]->text()), QDir::cleanPath(p2024));
    EXPECT_EQ(form->edtAnoAnt[1]->text(), nao);
    EXPECT_EQ(QDir::cleanPath(form->edtAnoAnt[2]->text()), QDir::cleanPath(p2022));
    EXPECT_EQ(form->edtAnoAnt[3]->text(), nao);
    EXPECT_FALSE(form->pnlStatus->isVisible());
    // One step for each of the five years, and the status panel is hidden again at the end.
    EXPECT_EQ(form->pbStatus->value(), 5);
    const QStringList textos = Textos();
    // The question and the closing summary are the only boxes; years without a folder raise none
    // of their own.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos.first().startsWith(
        QStringLiteral("O Fiscor realiza uma busca automática, para localizar os \r")));
    EXPECT_TRUE(textos.last().startsWith(
        QStringLiteral("Processo de redefinição dos diretórios solicitado com sucesso.\r")));
    // The summary lists the years in the order they were searched, each with the text of its box,
    // so a missing year carries the "not found" message.
    EXPECT_TRUE(textos.last().endsWith(QStringLiteral(" \r2025 - ") + nao
                                       + QStringLiteral("\r2024 - ") + form->edtAnoAnt[0]->text()
                                       + QStringLiteral("\r2023 - ") + nao
                                       + QStringLiteral("\r2022 - ") + form->edtAnoAnt[2]->text()
                                       + QStringLiteral("\r2021 - ") + nao + u'\r'));

    dialogos().Limpar();
    EXPECT_TRUE(form->Salvar());
    // Stored empty, never as the message.
    const QString pasta = Coluna(QStringLiteral("CaminhoDeclaracoesXML"));
    // Either an empty text or a NULL is accepted. The message shown in the box must not be stored,
    // or a later reader would take it for a path.
    EXPECT_TRUE(pasta.isEmpty() || pasta == QStringLiteral("<nulo>")) << pasta.toStdString();

    // Declining the question searches nothing.
    buscas.clear();
    auto outro = Abrir();
    dialogos().Responder(RespostaDialogo::Nao);
    QTest::mouseClick(outro->btnRedefinir, Qt::LeftButton);
    EXPECT_TRUE(buscas.isEmpty());
}

TEST_F(ParametrosTest, TelasCabemEmTelaPequena)
{
    GravarEscritorio(QStringLiteral("11222333000181"));
    auto form = Abrir();
    QApplication::processEvents();
    // The limits are those of a 1366 x 768 screen, measured with the window frame and before the
    // panel of older years is opened.
    EXPECT_LE(form->frameGeometry().width(), 1366);
    EXPECT_LE(form->frameGeometry().height(), 768);
    for (QLabel* l : form->findChildren<QLabel*>()) {
        // Labels on the tab that is not in front are skipped, and so are wrapped or empty ones.
        // The rest must be at least as wide as their text, or it would be cut off.
        if (!l->isVisibleTo(form.get()) || l->wordWrap() || l->text().isEmpty())
            continue;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
            << l->text().toStdString();
    }
    // Enter moves to the next box and Esc to the previous one; neither closes the dialog.
    form->edCRC->setFocus();
    QTest::keyClick(form->edCRC, Qt::Key_Return);
    EXPECT_FALSE(form->edCRC->hasFocus());
    // Sent to whichever widget has the focus now, since Enter has just moved it away from edCRC.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->edCRC->hasFocus());
    EXPECT_TRUE(form->isVisible());
    // The older years' folders open with the splitter, and the window grows to hold them.
    form->splAnos->setSizes({60, 100});
    // setSizes does not emit this signal, which Qt sends when the handle is moved, so the test
    // emits it for the form to adjust its height.
    emit form->splAnos->splitterMoved(60, 1);
    EXPECT_EQ(form->height(), 770);
    form->splAnos->setSizes({60, 0});
    emit form->splAnos->splitterMoved(160, 1);
    // Folding the older years away must give the height back, not leave the window tall.
    EXPECT_EQ(form->height(), 611);
    CapturarTela(*form, QStringLiteral("TfrmParametros"));
    // "Configurar Temas" opens the colour-scheme editor through the dialog service.
    dialogos().ResponderJanela([](QDialog* j) { return j->result(); });
    QTest::mouseClick(form->btnTemas, Qt::LeftButton);
    EXPECT_EQ(dialogos().TitulosJanelas(), QStringList{QStringLiteral("Personalização")});
    form->pcParametros->setCurrentWidget(form->tsCaixa);
    QApplication::processEvents();
    CapturarTela(*form, QStringLiteral("TfrmParametros_Caixa"));
}

}   // namespace
