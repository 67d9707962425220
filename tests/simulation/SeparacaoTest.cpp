// The file work of officializing a separation on a fake tax program, and the undo that the
// analysis screen runs reading the same backups.

#include "BaseUnificacao.h"
#include "CapturaTela.h"
#include "TDialogosRoteirizados.h"

#include <analysis/TDesfazerSeparacao.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/cadastro/TIdentificador.h>
#include <simulation/telas/TServicosSimulacaoTelas.h>
#include <simulation/telas/TfrmSeparacaoComplementar.h>
#include <simulation/telas/TfrmSeparacaoParametros.h>
#include <simulation/unificacao/TOficializacaoSeparacao.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace {

// The request, the SeparacaoDependente rows and the folder names use these bare digits, while the
// calls that look inside the declaration take the same CPF as 529.982.247-25.
const QString ANA = QStringLiteral("52998224725");   // a dependant of holder.xml

// Each test starts from a recorded but not yet officialized separation of ANA from the holder A,
// with its three declarations ready in memory. The members are public because Dependentes, Escolha
// and the failure cases reach them through a SeparacaoTest reference from outside the class.
class SeparacaoTest : public UnificacaoTest
{
public:
    // The order matters: the base prepares the environment, Declaracoes lays down the tax
    // program's files, the separation is recorded to get its id, and only then are the
    // declarations read and split. A failed ASSERT here makes gtest skip the test body, so no test
    // runs on half a fixture.
    void SetUp() override
    {
        UnificacaoTest::SetUp();
        Declaracoes();
        // The name, date and time given here come back in the labels that ConfirmacaoDoDesfazer
        // checks.
        TSeparacao s(exercicio);
        s.FCpfA = A;
        s.FNomeA = QStringLiteral("JOSE");
        s.FData = QStringLiteral("10/03/2025");
        s.FHora = QStringLiteral("14:25:00");
        s.FQtdeDependente = 1;
        id = s.IncluirSeparacao();
        ASSERT_GT(id, 0);
        // The dependant's row goes in through the same object, after IncluirSeparacao has given
        // the record its id. The ampersand in the name makes it a text that XML has to escape.
        ASSERT_TRUE(s.IncluirSeparacaoDependente(
                         {{QStringLiteral("21"), QStringLiteral("ANA & FILHA"), ANA, {}}})
                        .Ok());
        // The holder's file is loaded twice because the split needs two states at once: titular
        // loses the dependant below, while original keeps her.
        ASSERT_EQ(original.CarregarXml(ResolverCaminho(DeclA(".xml"))), 0);
        ASSERT_EQ(titular.CarregarXml(ResolverCaminho(DeclA(".xml"))), 0);
        ASSERT_TRUE(titular
                        .SeparacaoDeclaracaoTitularRetiraDependente(
                            {QStringLiteral("529.982.247-25")}, {QStringLiteral("ANA & FILHA")})
                        .Ok());
        // Built from original and not from titular, from which the dependant has just been taken
        // out.
        ASSERT_TRUE(dependente
                        .SeparacaoDeclaracaoNovaDependente(
                            original, QStringLiteral("529.982.247-25"), exercicio.AnoBase())
                        .Ok());
    }

    // The request points at the fixture's own declarations and does not own them, so it must not
    // outlive the test. It is returned by value, and a test can change its copy to describe
    // another situation.
    TPedidoSeparacao Pedido() const
    {
        TPedidoSeparacao p;
        p.Id = id;
        p.CpfTitular = A;
        p.CpfDependente = ANA;
        p.UmDependente = true;
        p.Titular = &titular;
        p.Dependente = &dependente;
        return p;
    }
    // The folder where officializing keeps its copies for this record. An empty name gives the
    // folder itself, which the tests use to check that it exists or to list it.
    QString Sep(const QString& nome) const
    {
        return Em(QStringLiteral("2025/Simulacao/Separacao/SIM_%1/").arg(id) + nome);
    }
    // %1 appears twice and both are replaced, so DeclD(".xml") ends in
    // Dados/52998224725/52998224725-0000000000.xml.
    QString DeclD(const char* fim) const
    {
        return Em(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000%2")
                      .arg(ANA, QString::fromLatin1(fim)));
    }

    int id = 0;
    // original stays as read from disk, titular is the holder without the dependant and dependente
    // is her new declaration. Pedido hands out pointers to the last two.
    TDeclaracao original, titular, dependente;
};

TEST_F(SeparacaoTest, UmDependenteEDepoisDesfaz)
{
    // Taken before anything is officialized. It serves twice: as the source of the expected backup
    // and, at the end, as the state the undo has to restore.
    const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
    // The file operations and the integrity step are passed in, which lets FalhasNaoMudamNada
    // replace either one. After the step has run for a declaration, its .CONF reads "conf novo".
    TOficializacaoSeparacao oficial(Pastas(false), TOperacoesArquivoDesfazer::Padrao(),
                                    &Integridade);
    const ResultadoSimples r = oficial.Oficializar(Pedido());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The decl_T_ copies hold the holder's three files as they were before the separation. The
    // snapshot's key is relative to IRPF2025 and in lower case, although the folder on disk is
    // written Dados.
    EXPECT_EQ(Ler(Sep(QStringLiteral("decl_T_%1-0000000000.XML").arg(A))),
              antes.value(QStringLiteral("aplicacao/dados/%1/%1-0000000000.xml").arg(A)));
    EXPECT_EQ(Ler(Sep(QStringLiteral("decl_T_%1-0000000000.CONF").arg(A))), "conf A");
    EXPECT_EQ(Ler(Sep(QStringLiteral("decl_T_%1-0000000000.BKP").arg(A))), "bkp A");
    // decl_ST_ is the holder after the separation: the XML generated from titular, which must also
    // be byte for byte what the tax program's folder received.
    const QByteArray st = Ler(Sep(QStringLiteral("decl_ST_%1-0000000000.xml").arg(A)));
    EXPECT_EQ(st, titular.GerarXml().Valor());
    EXPECT_EQ(Ler(DeclA(".XML")), st);
    // With a single dependant the holder's .BKP leaves the tax program's folder and survives only
    // as the decl_T_ copy checked above. VariosDependentesGuardamOBkp covers the opposite outcome.
    EXPECT_FALSE(QFileInfo::exists(DeclA(".BKP")));
    EXPECT_EQ(Ler(DeclA(".CONF")), "conf novo");
    // The dependant gets a folder of her own in the tax program, and the same bytes are kept in
    // the simulation's folder as decl_SDep_.
    const QByteArray nova = Ler(DeclD(".xml"));
    EXPECT_EQ(nova, Ler(Sep(QStringLiteral("decl_SDep_%1-0000000000.xml").arg(ANA))));
    EXPECT_EQ(Ler(DeclD(".CONF")), "conf novo");
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT unificada FROM Unificacao WHERE "
                                "UnificacaoId = ?"),
                 {id}),
              QStringLiteral("1"));

    // The analysis screen's undo reads the same backups.
    TDadosSeparacao dados;
    // Filled by hand with the record's id and the CPFs, so the undo depends only on these values
    // and on the files left in the simulation's folder.
    dados.Id = id;
    dados.Oficializada = true;
    dados.CpfTitular = A;
    dados.CpfsDependentes = {ANA};
    TDesfazerSeparacao desfazer(Em(QStringLiteral("IRPF2025")), Sep(QString()));
    // The callback does nothing but return a default result, so this part checks the files alone;
    // the record's mark is not read again after the undo.
    const ResultadoSimples d = desfazer.Desfazer(dados, true, [] { return ResultadoSimples(); });
    ASSERT_TRUE(d.Ok()) << d.Erro().toStdString();
    // An empty difference means that the holder's .XML, .CONF and .BKP are back with their old
    // content and that no file of the dependant is left.
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
}

// A holder's declaration that does not read whole is never written back: officializing
// refuses with a message, whether the damage came before the simulation read it or after, and
// the holder's bytes stay as they were.
TEST_F(SeparacaoTest, TitularIlegivelNaoEhGravado)
{
    // In the first pass the request carries a declaration that failed to load. In the second it
    // carries the fixture's good titular, and only the file on disk is damaged. The second pass
    // can reuse the fixture because the first one must change nothing.
    for (const bool antesDaSimulacao : {true, false}) {
        SCOPED_TRACE(antesDaSimulacao ? "lido estragado" : "estragado depois de lido");
        // Keeping the first 3000 bytes cuts the XML before its closing tags, so the file exists
        // but does not parse as a whole document.
        Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(A),
                Ler(DADOS_DECL + QStringLiteral("holder.xml")).left(3000));
        TDeclaracao lido;
        if (antesDaSimulacao) {
            EXPECT_NE(lido.CarregarXml(ResolverCaminho(DeclA(".xml"))), 0);
            // A declaration that failed to load must not generate XML either, otherwise a partial
            // text could replace the holder's file.
            EXPECT_FALSE(lido.GerarXml().Ok());
        }
        TPedidoSeparacao p = Pedido();
        if (antesDaSimulacao)
            p.Titular = &lido;
        // Taken after the file was cut, so the comparison below proves that even the damaged bytes
        // stay untouched.
        const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
        const ResultadoSimples r =
            TOficializacaoSeparacao(Pastas(false), TOperacoesArquivoDesfazer::Padrao(),
                                    &Integridade)
                .Oficializar(p);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("não pôde ser lida por inteiro")))
            << r.Erro().toStdString();
        EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
        // The refusal comes before any backup is made: not even the simulation's folder is
        // created.
        EXPECT_FALSE(QFileInfo::exists(Sep(QString())));
        EXPECT_EQ(Um(EConexao::cn,
                     QStringLiteral("SELECT unificada FROM Unificacao WHERE UnificacaoId = ?"),
                     {id}),
                  QStringLiteral("0"));
    }
}

TEST_F(SeparacaoTest, VariosDependentesGuardamOBkp)
{
    // A separation of several dependants carries neither a CPF nor a new declaration, so only the
    // holder's side is written.
    TPedidoSeparacao p = Pedido();
    p.UmDependente = false;
    p.CpfDependente.clear();
    p.Dependente = nullptr;
    ASSERT_TRUE(
        TOficializacaoSeparacao(Pastas(false), TOperacoesArquivoDesfazer::Padrao(), &Integridade)
            .Oficializar(p)
            .Ok());
    // Unlike the single dependant's case, the .BKP stays in the tax program's folder.
    EXPECT_EQ(Ler(DeclA(".BKP")), "bkp A");
    EXPECT_FALSE(QFileInfo::exists(Em(QStringLiteral("IRPF2025/aplicacao/Dados/") + ANA)));
    // No declaration was created for a dependant, so there is nothing to keep under decl_SDep_.
    EXPECT_TRUE(QDir(Sep(QString())).entryList({QStringLiteral("decl_SDep_*")}).isEmpty());
}

// Each failure leaves the holder's files as they were, no folder for the dependant and the
// record unmarked.
TEST_F(SeparacaoTest, FalhasNaoMudamNada)
{
    // preparar receives all that a case may spoil: the fixture with its files and database, the
    // request, the file operations and the integrity step. mensagem is only a part of the expected
    // error, matched with contains.
    struct TCaso
    {
        const char* nome;
        const char* mensagem;
        std::function<void(SeparacaoTest&, TPedidoSeparacao&, TOperacoesArquivoDesfazer&,
                           TIntegridadeDeclaracao&)>
            preparar;
    };
    const QList<TCaso> casos = {
        {"ferramenta falha no dependente", "Ocorreram erros no processamento.",
         [](SeparacaoTest&, TPedidoSeparacao&, TOperacoesArquivoDesfazer&,
            TIntegridadeDeclaracao& i) {
             // Only the dependant's call fails; the holder's goes on to the normal step. The
             // failure therefore comes from the second declaration of the pair, and the holder's
             // files must still end up unchanged.
             i = [](const QString& cpf, const QString& xml) {
                 return cpf == ANA ? ResultadoSimples::Falha(QStringLiteral("sem conf"))
                                   : Integridade(cpf, xml);
             };
         }},
        {"pasta do titular somente leitura", "Ocorreram erros no processamento.",
         [](SeparacaoTest&, TPedidoSeparacao&, TOperacoesArquivoDesfazer& op,
            TIntegridadeDeclaracao&) {
             // The capture keeps the default operation before the member is overwritten, so the
             // replacement can pass on the other renames. Only destinations in the holder's folder
             // fail, which leaves the copies into the simulation's folder working.
             op.Renomear = [padrao = op.Renomear](const QString& de, const QString& para) {
                 return para.contains(QStringLiteral("aplicacao/Dados/") + A) ? false
                                                                              : padrao(de, para);
             };
         }},
        {"simulação sem registro", "A simulação da separação não foi gravada.",
         [](SeparacaoTest&, TPedidoSeparacao& p, TOperacoesArquivoDesfazer&,
            TIntegridadeDeclaracao&) { p.Id = 0; }},
        {"dependente já tem declaração",
         "O dependente já possui declaração no programa da Receita Federal.",
         [](SeparacaoTest& t, TPedidoSeparacao&, TOperacoesArquivoDesfazer&,
            TIntegridadeDeclaracao&) {
             // The file is created before the snapshot, so it belongs to the expected state and
             // must survive with this content.
             t.Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(ANA),
                       "ja existe");
         }},
        {"já separada", "já foi oficializada",
         [](SeparacaoTest& t, TPedidoSeparacao&, TOperacoesArquivoDesfazer&,
            TIntegridadeDeclaracao&) {
             // Without a WHERE it marks the whole table. The loop resets the mark before the next
             // case and skips the check for "0" in this one.
             t.Executar(EConexao::cn, QStringLiteral("UPDATE Unificacao SET Unificada = 1"));
         }},
        // Last: the holder read from his file cut in the middle (as when the tax program is
        // rewriting it); that file stays byte for byte.
        {"titular lido de arquivo danificado", "A declaração do titular não pôde ser lida",
         [](SeparacaoTest& t, TPedidoSeparacao&, TOperacoesArquivoDesfazer&,
            TIntegridadeDeclaracao&) {
             const QByteArray inteiro = Ler(DADOS_DECL + QStringLiteral("holder.xml"));
             t.Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(A),
                       inteiro.left(inteiro.size() / 2));
             // This replaces the content of the fixture's titular, which the loop does not load
             // again. A case placed after this one would get the damaged declaration through
             // Pedido and fail for the wrong reason.
             EXPECT_EQ(t.titular.CarregarXml(ResolverCaminho(t.DeclA(".xml"))), 10);
         }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from the same files and an unmarked record. Without the removal, the
        // declaration that one case creates for the dependant would make the next ones fail with
        // its message.
        QDir(Em(QStringLiteral("IRPF2025/aplicacao/Dados"))).removeRecursively();
        QDir(Em(QStringLiteral("2025/Simulacao"))).removeRecursively();
        Executar(EConexao::cn, QStringLiteral("UPDATE Unificacao SET Unificada = 0"));
        Declaracoes();
        TPedidoSeparacao p = Pedido();
        // A fresh set of operations and a fresh integrity step for each case, so a replacement
        // made by one does not reach the next.
        TOperacoesArquivoDesfazer op = TOperacoesArquivoDesfazer::Padrao();
        TIntegridadeDeclaracao integridade = &Integridade;
        // Runs before the snapshot: what the case itself changes on disk is part of the state to
        // keep, and only what Oficializar does can show up as a difference.
        caso.preparar(*this, p, op, integridade);
        const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
        const ResultadoSimples r =
            TOficializacaoSeparacao(Pastas(false), op, integridade).Oficializar(p);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(caso.mensagem))) << r.Erro().toStdString();
        EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
        // "já separada" sets the mark itself, so it is the one case where the record does not read
        // 0 afterwards.
        if (QString::fromUtf8(caso.nome) != QStringLiteral("já separada")) {
            EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT unificada FROM Unificacao")),
                      QStringLiteral("0"));
        }
    }
}

// The holder's dependants replaced by those given (code, CPF, name).
void Dependentes(SeparacaoTest& t, const QList<QStringList>& deps)
{
    QByteArray xml = Ler(DADOS_DECL + QStringLiteral("holder.xml"));
    QString itens;
    // The values go into the attributes without escaping, so the names given must not contain
    // quotes, ampersands or angle brackets.
    for (const QStringList& d : deps)
        itens += QStringLiteral(
                     "<item codigo=\"%1\" cpfDependente=\"%2\" dataNascimento=\"01/02/2010\" "
                     "indSaidaPaisMesmaData=\"N\" nome=\"%3\"/>")
                     .arg(d.at(0), d.at(1), d.at(2));
    QString texto = QString::fromUtf8(xml);
    // The dot does not match a line break here, so the element must stand on one line in
    // holder.xml. The opening tag is kept with its attributes and only the items between the tags
    // are replaced.
    texto.replace(QRegularExpression(QStringLiteral("(<dependentes [^>]*>).*?(</dependentes>)")),
                  QStringLiteral("\\1") + itens + QStringLiteral("\\2"));
    t.Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(A),
              texto.toUtf8());
}

// The dependants dialog with its own answers for "has a declaration".
std::unique_ptr<TfrmSeparacaoParametros> Escolha(SeparacaoTest& t,
                                                 const QStringList& comDeclaracao = {})
{
    // The CPF, the folder and the query are set before show(), because the tests read the grid as
    // already filled as soon as they get the dialog.
    auto d = std::make_unique<TfrmSeparacaoParametros>(t.exercicio);
    d->FCpfOrig = A;
    d->FPastaIrpf = t.Em(QStringLiteral("IRPF2025"));
    // The list is captured by value, since the dialog goes on using the query after this function
    // has returned. The CPFs are compared as bare digits.
    d->FExisteDeclaracao = [comDeclaracao](const QString& cpf) {
        return comDeclaracao.contains(cpf);
    };
    d->show();
    return d;
}

TEST_F(SeparacaoTest, EscolhaDosDependentes)
{
    TDialogosRoteirizados& dlg = TDialogosRoteirizados::Padrao();
    // The third dependant has an empty CPF mask instead of digits, the case of a dependant
    // declared without a CPF.
    const QList<QStringList> tres = {
        {QStringLiteral("21"), QStringLiteral("529.982.247-25"), QStringLiteral("ANA")},
        {QStringLiteral("11"), QStringLiteral("123.456.789-09"), QStringLiteral("JOAO")},
        {QStringLiteral("22"), QStringLiteral("   .   .   -  "), QStringLiteral("CAIO")}};
    Dependentes(*this, tres);
    // SetUp recorded ANA as separated, and the dialog leaves out those already separated. Without
    // this the grid would have two rows instead of three.
    Executar(EConexao::cn, QStringLiteral("DELETE FROM SeparacaoDependente"));
    {
        auto d = Escolha(*this);
        EXPECT_EQ(d->Regra, 3);
        ASSERT_EQ(d->grdDependente->rowCount(), 3);
        // Column 2 shows the CPF, and the empty mask is replaced by this word.
        EXPECT_EQ(d->grdDependente->item(2, 2)->text(), QStringLiteral("inexistente"));
        CapturarTela(*d, QStringLiteral("separacao-parametros"));
        // None ticked.
        dlg.Limpar();
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(dlg.Textos(), QStringList{QStringLiteral(
                                    "Nenhum dependente foi selecionado para a separação.")});
        EXPECT_EQ(d->FNrCpfSel, 0);
        // Two ticked, one of them without CPF.
        d->grdDependente->item(1, 0)->setCheckState(Qt::Checked);
        d->grdDependente->item(2, 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // The chosen list is indexed by selection and not by grid row: JOAO is in row 1 and comes
        // out at position 0.
        ASSERT_EQ(d->FNrCpfSel, 2);
        EXPECT_EQ(d->FRecDependente.at(0).Nome, QStringLiteral("JOAO"));
        // CAIO is accepted without a CPF, and the empty mask is turned into "0".
        EXPECT_EQ(d->FRecDependente.at(1).Cpf, QStringLiteral("0"));
    }
    {
        // A ticked dependant with a current declaration blocks the choice.
        auto d = Escolha(*this, {QStringLiteral("12345678909")});
        // ANA has no declaration and JOAO has one. A single blocked dependant is enough to refuse
        // the whole choice, so ANA must not remain selected either.
        d->grdDependente->item(0, 0)->setCheckState(Qt::Checked);
        d->grdDependente->item(1, 0)->setCheckState(Qt::Checked);
        dlg.Limpar();
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
        ASSERT_EQ(dlg.Textos().size(), 1);
        EXPECT_TRUE(dlg.Textos().first().startsWith(QStringLiteral(
            "Foi identificado que o dependente selecionado possui declaração cadastrada")));
        EXPECT_EQ(d->FNrCpfSel, 0);
        EXPECT_TRUE(d->FRecDependente.isEmpty());
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
    // ANA separated alone before (the fixture's separation): two rows.
    Executar(
        EConexao::cn,
        QStringLiteral(
            "INSERT INTO SeparacaoDependente (UnificacaoId, CPF, Nome, Codigo) VALUES (?, ?, 'ANA', '21')"),
        {id, ANA});
    {
        auto d = Escolha(*this);
        // ANA is filtered out and the rows close up, so JOAO moves from row 1 to row 0.
        ASSERT_EQ(d->grdDependente->rowCount(), 2);
        EXPECT_EQ(d->grdDependente->item(0, 3)->text(), QStringLiteral("JOAO"));
    }
    // One dependant, already separated: "Confirmar" gives nothing.
    Dependentes(*this, {tres.at(0)});
    {
        auto d = Escolha(*this);
        // The only dependant was already separated, so nobody is left to choose and Regra drops to
        // 0, against 3 with the three dependants above.
        EXPECT_EQ(d->Regra, 0);
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(d->FNrCpfSel, 0);
        EXPECT_TRUE(d->FRecDependente.isEmpty());
    }
}

// The confirmation the analysis screen asks before undoing a separation, through the program's
// services: mode 5 names the separated dependant; closing without the button is no.
TEST_F(SeparacaoTest, ConfirmacaoDoDesfazer)
{
    ASSERT_TRUE(
        TOficializacaoSeparacao(Pastas(false), TOperacoesArquivoDesfazer::Padrao(), &Integridade)
            .Oficializar(Pedido())
            .Ok());
    // The exercise is supplied through a function, so the services ask for it when they need it.
    TServicosSimulacaoTelas servicosTela([this] { return exercicio; });
    TDialogosRoteirizados& d = TDialogosRoteirizados::Padrao();
    d.Limpar();
    // The answer takes the place of the user: it gets the window about to be run and returns its
    // result. A window of another type returns 0, the rejected result, and the EXPECT_TRUE below
    // then fails.
    d.ResponderJanela([](QDialog* janela) {
        auto* c = qobject_cast<TfrmSeparacaoComplementar*>(janela);
        if (!c)
            return 0;
        c->show();
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Desfazer Separação da Declaração"));
        EXPECT_EQ(c->lblDecConjunta6->text(),
                  QStringLiteral("Declaração Conjunta: JOSE (") + A + QLatin1Char(')'));
        EXPECT_EQ(c->lblDecSeparada6->text(),
                  QStringLiteral("Declaração Separada: ANA & FILHA (") + ANA + QLatin1Char(')'));
        EXPECT_TRUE(c->lblDataSep6->text().startsWith(
            QStringLiteral("Data da Separação: 10/03/2025 14:25:00")))
            << c->lblDataSep6->text().toStdString();
        // The folder is named after the record's id, and this expected text counts on the
        // fixture's record having id 1.
        EXPECT_TRUE(c->lblBackup6->text().endsWith(QStringLiteral("SIM_1")));
        CapturarTela(*c, QStringLiteral("separacao-desfazer"));
        // The array starts at zero, so mode 5 uses the button at index 4, as screen 2 uses index 1
        // in RecusaQuandoJaOficializada.
        QTest::mouseClick(c->btnConfirmar[4], Qt::LeftButton);
        return c->result();
    });
    EXPECT_TRUE(
        servicosTela.ConfirmarSeparacaoComplementar(5, A, QStringLiteral("JOSE"), id, nullptr));
    // Closing the window leaves the dialog with its rejected result, which the service must report
    // as no. This second question uses mode 4.
    d.ResponderJanela([](QDialog* janela) {
        janela->show();
        janela->close();
        return janela->result();
    });
    EXPECT_FALSE(
        servicosTela.ConfirmarSeparacaoComplementar(4, A, QStringLiteral("JOSE"), id, nullptr));
}

TEST_F(SeparacaoTest, RecusaQuandoJaOficializada)
{
    TfrmSeparacaoComplementar c(exercicio);
    c.setSelTela(2);
    c.show();
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(c.height(), 265);
    // Screen 2 only gives notice: even its own button leaves FConfirma false, so a caller does not
    // go on with the separation.
    QTest::mouseClick(c.btnConfirmar[1], Qt::LeftButton);
    EXPECT_FALSE(c.FConfirma);
}

}   // namespace
