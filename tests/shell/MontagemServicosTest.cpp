// The start-up wiring of Fiscorv25: every service the program requires is installed, a missing
// one is logged at start, and the services the program once lacked reach their users: the
// municipality of a loaded declaration, the office of a letter, the user of a log line and of a
// deleted protocol.

#include "BaseShell.h"
#include "TDialogosRoteirizados.h"

#include <analysis/telas/IEnvioEmailAnalise.h>
#include <controls/TelasEmail.h>
#include <office/telas/TfrmAgenda.h>
#include <office/telas/TfrmProtocolo.h>
#include <shell/telas/GanchosPrincipal.h>

#include <common/Log.h>
#include <common/ModelosDocumento.h>
#include <common/ServicosDeclaracao.h>
#include <data/TParametros.h>
#include <data/legado/ServicosIrpfLegado.h>
#include <data/legado/TContribuinteXML.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <office/protocolos/TProtocolo.h>
#include <platform/Identidade.h>
#include <shell/MontagemServicos.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Runs the program's real service assembly and checks it through the code that uses it: the day's
// log file, a loaded declaration, a letter, a protocol row, the old registry and the e-mail
// windows. SetUp installs the services into the table inherited from BaseShell; a test then uses
// them as they stand, or empties a slot and looks for its name in the log. Office data exists once
// a test has called Escritorio, so that call comes before the letter, log line or window that
// needs it. LinhasLog reads the log back as text, and several tests count its lines to tell one
// report from two.
class MontagemServicosTest : public BaseShell
{
protected:
    void SetUp() override
    {
        // The base goes first because raiz and servicos, used in the next steps, belong to it.
        BaseShell::SetUp();
        // LinhasLog looks for the day's file in this folder, under the same year.
        raiz.CriarPasta(QStringLiteral("2025/Log"));
        MontarServicosFiscor(servicos);
        // Comes after the assembly, which has just filled the same table; in the other order the
        // assembly would have the last word.
        servicos.RestaurarBaseDoTeste();
        // The user and the office are cached, so a value read in an earlier test would otherwise
        // show up in this one's log lines and letters.
        LimparCacheIdentidade();
    }
    void TearDown() override
    {
        // Cleared again on the way out, so that the office and user of this test don't reach the
        // next one.
        LimparCacheIdentidade();
        BaseShell::TearDown();
    }

    // The administration database with the office's parameters.
    void Escritorio(const QString& nome, const QString& municipio)
    {
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        // A failed ASSERT leaves this helper alone: the failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_TRUE(CriarBancoAdm(*tdm, Tdm::CaminhoBancoAdm()).Ok());
        TParametros p(TExercicio(2025));
        // Loaded before the two fields are changed, so that Salvar starts from the stored
        // parameters and not from a blank set.
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FNome = nome;
        p.FEscritorio.FMunicipio = municipio;
        ASSERT_TRUE(p.Salvar().Ok());
    }

    // Today's log lines that contain the text.
    QStringList LinhasLog(const QString& trecho) const
    {
        // The name carries the real date, not a fixed test clock: on 20 May 2025 it is
        // FSC20250520.log.
        QFile f(raiz.Em(QStringLiteral("2025/Log/FSC"))
                + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                + QStringLiteral(".log"));
        QStringList achadas;
        // A log that doesn't exist yet gives an empty list, the same answer as a log without the
        // text.
        if (!f.open(QIODevice::ReadOnly))
            return achadas;
        // The bytes are split first and each line decoded by itself, as DecodificarLog is given
        // one line at a time. The search runs on the decoded text, which is why callers can pass
        // accented words; trimmed drops a carriage return left before the break.
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (DecodificarLog(linha).contains(trecho))
                achadas << DecodificarLog(linha).trimmed();
        return achadas;
    }
};

// Uses a plain TEST with a table of its own, so no service that BaseShell may have put in place
// can hide a slot the assembly leaves empty.
TEST(MontagemServicos, CadaServicoExigidoEstaInstalado)
{
    TServicosPrograma servicos;
    MontarServicosFiscor(servicos);
    // On failure the names still lacking are printed, joined by a bar.
    EXPECT_TRUE(servicos.Faltantes().isEmpty()) << servicos.Faltantes().join(u'|').toStdString();
    // Nor any slot a screen reaches: the main window's tools and hooks, the e-mail screens.
    EXPECT_TRUE(ServicosVazios(servicos).isEmpty())
        << ServicosVazios(servicos).join(u'|').toStdString();
    // The list is compared in order, so adding, removing, renaming or moving a required service
    // means changing this list too. The names matter beyond this test: they are what the log shows
    // for a missing service.
    EXPECT_EQ(servicos.Exigidos(), (QStringList{
                                       QStringLiteral("Configurações da máquina"),
                                       QStringLiteral("Processos do sistema"),
                                       QStringLiteral("Registro de ocorrências no log"),
                                       QStringLiteral("Diálogos"),
                                       QStringLiteral("Nomes dos municípios"),
                                       QStringLiteral("Escritório das cartas e e-mails"),
                                       QStringLiteral("Usuário e escritório do log"),
                                       QStringLiteral("Login do portal nas planilhas"),
                                       QStringLiteral("Programa IRPF do cadastro antigo"),
                                       QStringLiteral("Compromissos dos relatórios da agenda"),
                                       QStringLiteral("Simulações gravadas"),
                                       QStringLiteral("Tabelas de preços do cadastro"),
                                       QStringLiteral("Análise de caixa e honorários dos resumos"),
                                       QStringLiteral("Faturamento da análise de caixa"),
                                       QStringLiteral("Ferramentas da janela principal"),
                                       QStringLiteral("Endereços do fabricante"),
                                       QStringLiteral("Impressora padrão das listagens"),
                                       QStringLiteral("Tema do escritório"),
                                       QStringLiteral("Menu lateral da janela principal"),
                                       QStringLiteral("Cofre de senhas do usuário"),
                                       QStringLiteral("Navegador embutido"),
                                       QStringLiteral("Situação das declarações na Receita"),
                                       QStringLiteral("Portal da área de trabalho"),
                                       QStringLiteral("Indicadores da área de trabalho"),
                                       QStringLiteral("Portal do cadastro de contribuintes"),
                                       QStringLiteral("Telemetria de uso"),
                                       QStringLiteral("Telemetria de impressão"),
                                       QStringLiteral("Telemetria de e-mail"),
                                       QStringLiteral("Janelas de e-mail das análises"),
                                       QStringLiteral("Telas de e-mail dos controles"),
                                       QStringLiteral("Portal da preparação"),
                                       QStringLiteral("Simulações da área de trabalho"),
                                       QStringLiteral("Dependentes da separação"),
                                       QStringLiteral("Uso do portal nas pendências"),
                                       QStringLiteral("Aviso de honorário calculado"),
                                   }));
}

TEST_F(MontagemServicosTest, ServicoExigidoAusenteVaiParaOLog)
{
    // Installing a null pointer empties the slot that the assembly had filled.
    servicos.Instalar<TLeitorMunicipio>(nullptr);
    VerificarServicosExigidos(servicos);
    // This count covers the whole services category and the next one the single name. Both being 1
    // shows that the emptied service was reported once and that no other was reported with it.
    EXPECT_EQ(LinhasLog(QStringLiteral("|Fiscorv25|Serviços|")).size(), 1);
    EXPECT_EQ(LinhasLog(QStringLiteral("|Serviço não instalado: Nomes dos municípios|")).size(),
              1);
}

// An empty slot of the main window's hooks is named at start, and again, with the message that
// says so, where a screen meets it.
TEST_F(MontagemServicosTest, GanchoVazioVaiParaOLogNaPartidaENaTela)
{
    // The table hands out the object it holds, not a copy: the changes made below are seen by
    // ServicosVazios without installing anything again.
    const auto ganchos = servicos.Obter<TGanchosPrincipal>();
    ASSERT_NE(ganchos, nullptr);
    // Registering an empty factory leaves the tool without one, as if the wiring had skipped it.
    ganchos->RegistrarFerramenta(EFerramenta::Agenda, {});
    ganchos->FPlanilha = {};
    // Exactly these two, tool first, then the sheet hook; a third name would mean that the
    // assembly itself left something out.
    EXPECT_EQ(ServicosVazios(servicos),
              (QStringList{QStringLiteral("Ferramenta Agenda"),
                           QStringLiteral("Planilha de dados unificados")}));
    VerificarServicosExigidos(servicos);
    // The start check writes the first of the two lines; the call to FaltaFerramenta below adds
    // the second, so the count goes from 1 to 2.
    EXPECT_EQ(LinhasLog(QStringLiteral("|Serviço não instalado: Ferramenta Agenda|")).size(), 1);

    const QString mensagem = FaltaFerramenta(EFerramenta::Agenda, true);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Serviço não instalado: Ferramenta Agenda.")))
        << mensagem.toStdString();
    // A tool whose service is missing must not be announced as one still to come, since the user
    // would then wait for it instead of reporting it.
    EXPECT_FALSE(mensagem.contains(QStringLiteral("ainda não está disponível")));
    EXPECT_EQ(LinhasLog(QStringLiteral("|Serviço não instalado: Ferramenta Agenda|")).size(), 2);
    // Darf kept its factory, and for a tool that is there the answer is an empty message.
    EXPECT_TRUE(FaltaFerramenta(EFerramenta::Darf, true).isEmpty());
}

// Every resource bundle embedded in this build, static or shared, is in the program; each
// bundle of the areas the program links is checked at start; a missing one is logged and named.
TEST_F(MontagemServicosTest, RecursosEmbutidosPresentesEAusenteVaiParaOLog)
{
    // Without an argument the check goes through the program's own list; an empty result means
    // that each listed path was found.
    EXPECT_EQ(VerificarRecursosEmbutidos(), QStringList());
    EXPECT_TRUE(LinhasLog(QStringLiteral("Recurso embutido ausente")).isEmpty());

    QStringList exigidos;
    for (const TRecursoExigido& r : RecursosExigidos())
        exigidos << r.Caminho;
    // The launcher's and the updater's bundles belong to their own programs; the demo data's
    // to FiscorDemo.
    const QStringList outrosProgramas{QStringLiteral("launcher"), QStringLiteral("updater"),
                                      QStringLiteral("programas")};
    // The bundles are read as text. Prefix and alias together make the path a program asks for:
    // prefix "/office" and alias "ProvedoresEmail.txt" give ":/office/ProvedoresEmail.txt". A file
    // entry without an alias doesn't match and so can't cover its bundle.
    const QRegularExpression prefixo(QStringLiteral("<qresource prefix=\"([^\"]*)\""));
    const QRegularExpression arquivo(QStringLiteral("<file alias=\"([^\"]*)\""));
    int pacotes = 0;
    for (const QString& base : {QStringLiteral("src"), QStringLiteral("resources")}) {
        // Walks the source tree, not the build, so a new .qrc file is picked up here without being
        // registered in the test.
        QDirIterator it(QStringLiteral(FISCOR_SOURCE_DIR "/") + base, {QStringLiteral("*.qrc")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString qrc = it.next();
            // Compares the name of the folder that directly holds the .qrc, not the whole path.
            if (outrosProgramas.contains(QFileInfo(qrc).dir().dirName()))
                continue;
            QFile f(qrc);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qrc.toStdString();
            const QString texto = QString::fromUtf8(f.readAll());
            bool coberto = false;
            // Cutting at the closing tag leaves each block with its own prefix, so aliases aren't
            // joined to the prefix of another block. The piece after the last tag has no file
            // entry and adds nothing.
            for (const QString& bloco : texto.split(QStringLiteral("</qresource>"))) {
                const QString p = prefixo.match(bloco).captured(1);
                auto a = arquivo.globalMatch(bloco);
                while (a.hasNext()) {
                    const QString caminho = QStringLiteral(":") + p + u'/' + a.next().captured(1);
                    // One listed file is enough to cover a bundle, since its files are embedded
                    // together.
                    coberto = coberto || exigidos.contains(caminho);
                }
            }
            EXPECT_TRUE(coberto) << "Nenhum arquivo de " << qrc.toStdString()
                                 << " em RecursosExigidos()";
            ++pacotes;
        }
    }
    // The loop catches a bundle that nobody listed; this count catches the reverse, an entry left
    // in the list after its bundle was removed.
    EXPECT_EQ(size_t(pacotes), RecursosExigidos().size());

    // A list of one present and one absent path. The result gives the description of the absent
    // one, while the log line below carries both description and path.
    const QStringList ausentes = VerificarRecursosEmbutidos(
        {{QStringLiteral(":/office/ProvedoresEmail.txt"), QStringLiteral("Provedores")},
         {QStringLiteral(":/nenhum/arquivo.txt"), QStringLiteral("Arquivo de teste")}});
    EXPECT_EQ(ausentes, QStringList{QStringLiteral("Arquivo de teste")});
    EXPECT_EQ(LinhasLog(QStringLiteral("|Fiscorv25|Recursos|Recurso embutido ausente: Arquivo de "
                                       "teste (:/nenhum/arquivo.txt)|"))
                  .size(),
              1);
    // The line breaks around the name show that the message puts it on a line of its own.
    EXPECT_TRUE(
        MensagemRecursosAusentes(ausentes).contains(QStringLiteral("\nArquivo de teste\n")));
}

TEST_F(MontagemServicosTest, DeclaracaoCarregadaTemONomeDoMunicipio)
{
    CriarAnual();
    TDeclaracao d;
    // CarregarXml answers 0 on success; with any other value the fields below would mean nothing,
    // so the test stops here.
    ASSERT_EQ(d.CarregarXml(QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/ida-e-volta/"
                                                             "canonical-full/entrada.xml")),
              0);
    EXPECT_EQ(d.DadosContribuinte().MunicipioCodigo(), QStringLiteral("9701"));
    // The name is where the installed municipality reader shows: code 9701 has to come out as
    // Brasília.
    EXPECT_EQ(d.DadosContribuinte().MunicipioDescricao(), QStringLiteral("Brasília"));
}

TEST_F(MontagemServicosTest, CartaTemOEscritorioEmitente)
{
    // The office is stored before the first text that asks for it, because the identity is cached
    // once read.
    Escritorio(QStringLiteral("Contabilidade Ipê Ltda"), QStringLiteral("Campinas"));
    // $EMITENTE and $MUNICIPIO come from the stored office, $ANO_EXERCICIO from the first year
    // passed. The text has no mark for 2024, so that year doesn't appear in the result.
    const Resultado<QString> carta = TrocaAnosDocto(
        QStringLiteral("Atenciosamente, $EMITENTE. $MUNICIPIO, exercício $ANO_EXERCICIO."),
        QStringLiteral("2025"), QStringLiteral("2024"));
    ASSERT_TRUE(carta.Ok()) << carta.Erro().toStdString();
    EXPECT_EQ(carta.Valor(),
              QStringLiteral("Atenciosamente, Contabilidade Ipê Ltda. Campinas, exercício 2025."));
    EXPECT_EQ(EMPRESA(), QStringLiteral("Contabilidade Ipê Ltda"));
}

TEST_F(MontagemServicosTest, LinhaDoLogEProtocoloExcluidoTemOUsuario)
{
#ifdef Q_OS_WIN
    // Here the test takes the account name the system reports and expects the same name in the log
    // and in the database.
    const QString usuario = NomeUsuarioSistema();
#else
    // Kept so that the end of the test can put the variable back for the tests that follow in the
    // same process.
    const QByteArray antes = qgetenv("USER");
    qputenv("USER", "maria.silva");
    const QString usuario = QStringLiteral("maria.silva");
#endif
    Escritorio(QStringLiteral("Contabilidade Ipê Ltda"), QStringLiteral("Campinas"));
    tdm->ApontarRegistroParaAdministracao();
    // The taxpayer goes in before the protocol, whose ContribuinteId refers to this row.
    Executar(BancoAdm(), QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome) "
                                        "VALUES (1, '52998224725', 'Ana')"));
    // Login is left out on purpose: the name read at the end must then have been written by the
    // deletion. The date goes in as a Julian day number.
    Executar(BancoAdm(), QStringLiteral("INSERT INTO Protocolo (ProtocoloId, Data, Para, "
                                        "TotalItens, ContribuinteId, Assunto) "
                                        "VALUES (7, julianday('2025-04-01'), 'Ana', 1, 1, 'IR')"));

    RegistrarLog(QStringLiteral("Teste"), QStringLiteral("Identidade"), QStringLiteral("linha"));
    const QStringList linhas = LinhasLog(QStringLiteral("|Teste|Identidade|linha|"));
    ASSERT_EQ(linhas.size(), 1);
    // Section 1 is the text between the first and second bars, the place of the user in a log
    // line.
    EXPECT_EQ(linhas.at(0).section(u'|', 1, 1), usuario);

    // Deleting keeps the row and stamps the user on it, which is why the query below can still
    // find protocol 7.
    ASSERT_TRUE(TProtocolo(TExercicio(2025, tdm.get())).DeletarPtc(QStringLiteral("7")).Ok());
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT Login FROM Protocolo WHERE ProtocoloId = 7")),
              usuario);
#ifndef Q_OS_WIN
    qputenv("USER", antes);
#endif
}

TEST_F(MontagemServicosTest, CadastroAntigoAchaAsDeclaracoesDoProgramaIrpf)
{
    CriarAnual();
    // Records where the 2025 program lives; the registry has to start from this folder to reach
    // aplicacao/dados below it.
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"),
                        raiz.CriarPasta(QStringLiteral("ProgramasRFB/IRPF2025")));
    // The file writes the CPFs with dots and dash, while the lookups below pass digits alone, so
    // both forms must be matched. Type 0 is expected as Completa and type 1 as Simplificada.
    raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/dados/iddeclaracoes.xml"),
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><declaracoes>"
                      "<item cpf=\"111.444.777-35\" tipoDeclaracao=\"0\"/>"
                      "<item cpf=\"529.982.247-25\" tipoDeclaracao=\"1\"/></declaracoes>");
    // Asked for the store's own exercise, with the process's year model elsewhere on purpose.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2021")).Ok());
    TContribuinteXML cadastro(raiz.Em(QStringLiteral("contribuinte.xml")),
                              TAnoTrabalho{QStringLiteral("2025"), false});
    EXPECT_EQ(cadastro.LerTipoDeclaracao(QStringLiteral("11144477735")),
              QStringLiteral("Completa"));
    EXPECT_EQ(cadastro.LerTipoDeclaracao(QStringLiteral("52998224725")),
              QStringLiteral("Simplificada"));
    // A CPF that isn't in the file gives an empty text, not one of the two types.
    EXPECT_TRUE(cadastro.LerTipoDeclaracao(QStringLiteral("39053344705")).isEmpty());
    const TServicosIrpfLegado irpf = ServicosIrpfLegado();
    // Checks that both functions are filled in, without calling them.
    EXPECT_TRUE(irpf.BuscaDiretorioXML && irpf.TelefoneDeclaracao);
}

}   // namespace

namespace {

// The e-mail windows reach the analysis and workspace screens, the controls and the menu
// through the program's wiring, each opened by the dialog service; the menu's agenda
// and protocols are there.
TEST_F(MontagemServicosTest, JanelasDeEmailEAgendaInstaladas)
{
    Escritorio(QStringLiteral("Silva Contabilidade"), QStringLiteral("Campinas"));
    EXPECT_TRUE(EnvioEmailAnalise().Disponivel());
    // Checked before it is called below, since what it returns is a function that an incomplete
    // wiring would leave empty.
    ASSERT_TRUE(ConfiguracaoEmail());
    TDialogosRoteirizados& d = TDialogosRoteirizados::Padrao();
    // The dialog script is shared, so titles collected earlier have to go before the list is
    // compared as a whole.
    d.Limpar();
    // The installed function and the direct call after it must open the same window, hence the
    // same title twice at the head of the list.
    ConfiguracaoEmail()(nullptr);
    ConfigurarEmail(nullptr);
    EditarMensagemEmail(raiz.Em(QStringLiteral("Modelos/EmailAnalise.htm")), nullptr);
    EnvioEmailAnalise().EnviarPendencias(QStringLiteral("Maria"), QStringLiteral("m@x.com.br"),
                                         QStringLiteral("52998224725"), {}, nullptr);
    TPedidoEmailRelatorio r;
    // The title becomes part of the window's own: "Envio de email " followed by this text.
    r.Titulo = QStringLiteral("Relatório Evolução Patrimonial");
    EnvioEmailAnalise().EnviarRelatorio(r, nullptr);
    TPedidoEmailAnalise a;
    a.Nome = QStringLiteral("Maria");
    a.Email = QStringLiteral("m@x.com.br");
    EnvioEmailAnalise().Enviar(a, {}, nullptr);
    // The menu's "Compromissos" makes the agenda tab.
    const TFabricaFerramenta agenda = FabricaFerramenta(EFerramenta::Agenda);
    ASSERT_TRUE(agenda);
    // The factory returns a widget without a parent here, so the test owns it and deletes it when
    // the scope ends.
    std::unique_ptr<QWidget> aba(agenda(TContextoFerramenta(TExercicio(2025))));
    // qobject_cast gives null for a widget of another class, so this checks which screen was made
    // and not merely that one was.
    EXPECT_NE(qobject_cast<TfrmAgenda*>(aba.get()), nullptr);
    // And "Protocolos" the protocol list.
    const TFabricaFerramenta protocolos = FabricaFerramenta(EFerramenta::Protocolo);
    ASSERT_TRUE(protocolos);
    std::unique_ptr<QWidget> lista(protocolos(TContextoFerramenta(TExercicio(2025))));
    EXPECT_NE(qobject_cast<TfrmProtocolo*>(lista.get()), nullptr);
    // Six calls, six titles, in the order of the calls; the agenda and protocol widgets add none,
    // as they aren't opened as dialogs.
    EXPECT_EQ(d.TitulosJanelas(),
              (QStringList{QStringLiteral("Configuração de E-Mail"),
                           QStringLiteral("Configuração de E-Mail"),
                           QStringLiteral("Mensagem do E-mail"), QStringLiteral("Envio de E-mail"),
                           QStringLiteral("Envio de email Relatório Evolução Patrimonial"),
                           QStringLiteral("Envio de E-mail")}));
    // No event loop runs here, so objects waiting on deleteLater would outlive the test; this
    // deletes them before TearDown takes the services down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}   // namespace
