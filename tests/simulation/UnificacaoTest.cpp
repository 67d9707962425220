// The records of unifications and separations, and the file work of officializing and undoing
// a unification on a fake tax program (mixed-case files) with a shared folder.

#include "../reports/LeitorPdf.h"
#include "BaseUnificacao.h"

namespace {

TEST_F(UnificacaoTest, RegistroDeUmaUnificacao)
{
    // Only A is registered as a taxpayer. The row must therefore carry A's id and a 0 for B, who
    // is known by CPF alone.
    const qint64 ana = Semear(A, QStringLiteral("JOSE"));
    const qint64 id = Registro();
    ASSERT_GT(id, 0);
    // All columns are joined into one text to check the stored forms in one go: type U, flag 0, an
    // ISO date and the time. typeof() is used for QtdeDependente because joining a NULL would make
    // the whole text NULL.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT Tipo || '|' || unificada || '|' || Data || '|' || Hora "
                                "|| '|' || CodigoDependente || '|' || ContribuinteAId || '|' || "
                                "ContribuinteBId || '|' || typeof(QtdeDependente) FROM Unificacao "
                                "WHERE UnificacaoId = ?"),
                 {id}),
              QStringLiteral("U|0|2025-03-10|14:25:00|11|%1|0|null").arg(ana));
    // Reading converts the stored forms for display: 2025-03-10 becomes 10/03/2025, flag 0 becomes
    // N and the NULL count becomes "0".
    TSimulacao s(exercicio);
    ASSERT_TRUE(s.Ler(id).Valor());
    EXPECT_EQ(s.FData, QStringLiteral("10/03/2025"));
    EXPECT_EQ(s.FUnificada, QStringLiteral("N"));
    EXPECT_EQ(s.FQtdeDependente, QStringLiteral("0"));
    // An unknown id is a normal answer of false, not an error, and the object keeps what it held.
    // The marker text would be lost if the fields were cleared before the search.
    TSimulacao nada(exercicio);
    nada.FContribACpf = QStringLiteral("intocado");
    EXPECT_FALSE(nada.Ler(id + 10).Valor());
    EXPECT_EQ(nada.FContribACpf, QStringLiteral("intocado"));

    // Found as A or B; unified only as A of an officialized row.
    EXPECT_EQ(TSimulacao(exercicio).PesquisaCpf(B).Valor(), QString::number(id));
    // The row exists and A is in it, yet the result is 0 because the row is not marked as unified.
    EXPECT_EQ(TSimulacao(exercicio).PesquisaCpfUnificado(A).Valor(), 0);
    // Marks the row by hand, as S plus the CPF of the unified declaration, without doing any file
    // work.
    s.FUnificada = QStringLiteral("S");
    s.FContribUCpf = A;
    ASSERT_TRUE(s.Alterar(id));
    EXPECT_EQ(TSimulacao(exercicio).PesquisaCpfUnificado(A).Valor(), id);
    EXPECT_EQ(TSimulacao(exercicio).PesquisaCpfUnificado(B).Valor(), 0);
    // Changing a row that does not exist must be reported as a failure, although an UPDATE
    // matching no row is no error in SQL.
    EXPECT_FALSE(s.Alterar(id + 10));
    EXPECT_EQ(TSimulacao(exercicio).PesquisaFaturamentoSimulacao(A).Valor().Unificacao, 1);
}

TEST_F(UnificacaoTest, SeparacaoComDependentes)
{
    TSeparacao s(exercicio);
    s.FCpfA = A;
    s.FNomeA = QStringLiteral("JOSE");
    s.FData = QStringLiteral("10/03/2025");
    s.FHora = QStringLiteral("14:25:00");
    s.FQtdeDependente = 2;
    // The separation has to be inserted before its dependents: the call below passes no id, so the
    // object supplies the one it got here.
    const int id = s.IncluirSeparacao();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(
        s.IncluirSeparacaoDependente(
             {{QStringLiteral("21"), QStringLiteral("ANA"), QStringLiteral("529.982.247-25"), {}},
              {QStringLiteral("22"), QStringLiteral("CAIO"), QString(), {}}})
            .Ok());
    // The same grid loader serves both kinds of record; "S" selects separations and also changes
    // the heading of the third column.
    const auto grade = TSimulacao(exercicio).CarregaGrid(QStringLiteral("S"));
    ASSERT_TRUE(grade.Ok());
    ASSERT_EQ(grade.Valor()->rowCount(), 1);
    // With two dependents a single name does not fit the column, so the grid shows this word
    // instead.
    EXPECT_EQ(grade.Valor()->Texto(0, 2), QStringLiteral("Varios"));
    EXPECT_EQ(grade.Valor()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Contribuinte Desvinculado"));
    // The punctuation is removed on writing: 529.982.247-25 is stored as 52998224725.
    EXPECT_EQ(s.getSeparacaoDependente(id).Valor().at(0).Cpf, QStringLiteral("52998224725"));

    // A trigger that refuses the second row: none of the list is written.
    Executar(EConexao::cn,
             QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON SeparacaoDependente WHEN "
                            "NEW.Nome = 'RUIM' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    TSeparacao outra(exercicio);
    outra.FCpfA = B;
    outra.FData = QStringLiteral("10/03/2025");
    outra.FHora = QStringLiteral("14:25:00");
    // The separation itself is inserted with success, so the failure that follows concerns the
    // dependents alone.
    ASSERT_GT(outra.IncluirSeparacao(), 0);
    // The first dependent passes the trigger and the second is refused. The count of 0 afterwards
    // shows that the first insert was taken back as well.
    EXPECT_FALSE(outra
                     .IncluirSeparacaoDependente(
                         {{QStringLiteral("21"), QStringLiteral("BOM"), QStringLiteral("1"), {}},
                          {QStringLiteral("21"), QStringLiteral("RUIM"), QStringLiteral("2"), {}}})
                     .Ok());
    EXPECT_EQ(outra.getQtdeDependente().Valor(), 0);
    // The refused list leaves the separation in place, and it can still be found and officialized.
    EXPECT_TRUE(outra.getSeparacaoSimulada(B));
    ASSERT_TRUE(outra.AtualizarOficializacao());
    ASSERT_TRUE(outra.LerSeparacao(B).Valor());
    EXPECT_EQ(outra.FUnificada, QStringLiteral("S"));
}

TEST_F(UnificacaoTest, RelacaoSemImpressoraEmPdf)
{
    // Enough rows to fill one page and run on to a second, but not to a third, so the page break
    // and the page numbers are both tested.
    for (int i = 0; i < 60; ++i)
        ASSERT_GT(Registro(), 0);
    const QString pdf = Em(QStringLiteral("relacao.pdf"));
    const auto r = TSimulacao(exercicio).ImprimirRelacaoSimulacoes(pdf);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), pdf);
    QProcess p;
    // The -layout option keeps the words of a line together as they stand on the page, so a
    // caption and its value can be searched as one text.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DE SIMULAÇÕES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Data: 10/03/2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pag.: 2")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Pag.: 3")));
    // The caption "Unificada" starts at 86 widths of "M", its "S"/"N" at 92 (the "Id" at 3),
    // all on the page.
    const TLeitorPdf leitor(pdf);
    // (pdftotext gives the caption with the "fi" ligature)
    const QList<TPalavraPdf> palavras = leitor.Palavras();
    // Searched by its first three letters because the ligature changes the letters that follow;
    // the page is fixed as the caption is repeated on page 2.
    const auto achada = std::find_if(palavras.cbegin(), palavras.cend(), [](const TPalavraPdf& w) {
        return w.pagina == 1 && w.texto.startsWith(QStringLiteral("Uni"));
    });
    // A missing caption gives an empty word instead of dereferencing the end iterator, and the
    // assertion below then reports it.
    const TPalavraPdf titulo = achada == palavras.cend() ? TPalavraPdf() : *achada;
    const TPalavraPdf marca = leitor.Palavra(QStringLiteral("N"), 1);
    const TPalavraPdf id = leitor.Palavra(QStringLiteral("Id"), 1);
    ASSERT_FALSE(titulo.texto.isEmpty());
    ASSERT_FALSE(marca.texto.isEmpty());
    ASSERT_FALSE(id.texto.isEmpty());
    // A ratio of distances cancels both the left margin and the width of the letter. With the
    // columns at 3, 86 and 92 it is (92 - 86) / (86 - 3) = 6/83, about 0.072.
    EXPECT_NEAR((marca.xMin - titulo.xMin) / (titulo.xMin - id.xMin), 6.0 / 83.0, 0.01);
    // 595 points is the width of an A4 page, so the last caption must end before the right edge.
    EXPECT_LT(titulo.xMax, 595.0);
}

TEST_F(UnificacaoTest, OficializaEDesfaz)
{
    Declaracoes();
    const qint64 id = Registro();
    // Snapshots map each path to its content. The one of the program's folder is used twice: to
    // check the backups, and to check that the undo restores everything.
    const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
    const auto compAntes = Retrato(Em(QStringLiteral("Compartilhado")));
    auto u = Unificada();
    // The integrity step is the fixture's own object, which is why the expected content is the
    // fixed text "conf novo" and no outside tool is run.
    TOficializacaoUnificacao oficial(Pastas(), TOperacoesArquivoDesfazer::Padrao(), &Integridade);
    const ResultadoSimples r = oficial.Oficializar(id, *u);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();

    // The keys of a snapshot are in lower case, unlike the folder Dados and the extension .XML on
    // disk, so the lookups below are written in lower case too.
    const QString pastaA = QStringLiteral("aplicacao/dados/%1/%1-0000000000").arg(A);
    const QString pastaB = QStringLiteral("aplicacao/dados/%1/%1-0000000000").arg(B);
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declA%1-0000000000.XML").arg(A))),
              antes.value(pastaA + QStringLiteral(".xml")));
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declA%1-0000000000.CONF").arg(A))), "conf A");
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declA%1-0000000000.BKP").arg(A))), "bkp A");
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declB%1-0000000000.XML").arg(B))),
              antes.value(pastaB + QStringLiteral(".xml")));
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declB%1-0000000000.BKP").arg(B))), "bkp B");
    // The copy under declU is the reference for the rest of the test: A's file, the shared file
    // and later the stamped copy must all equal it.
    const QByteArray declU = Ler(Backup(id, QStringLiteral("declU%1-0000000000.xml").arg(A)));
    EXPECT_EQ(declU, u->GerarXml().Valor());
    // A is the unified declaration, under its own name, with the new integrity file only.
    EXPECT_EQ(Ler(DeclA(".XML")), declU);
    EXPECT_EQ(Ler(DeclA(".CONF")), "conf novo");
    // The old files may differ from the new ones only in the case of their extension. On a
    // case-sensitive file system both could remain side by side, so the old spellings must be
    // gone.
    EXPECT_FALSE(QFileInfo::exists(DeclA(".conf")));
    EXPECT_FALSE(QFileInfo::exists(DeclA(".xml")));
    // B's folder held only the declaration, so it goes along with its files.
    EXPECT_FALSE(QFileInfo::exists(Em(QStringLiteral("IRPF2025/aplicacao/Dados/") + B)));
    // The shared folder: B gone, A's new files.
    EXPECT_FALSE(QFileInfo::exists(Em(QStringLiteral("Compartilhado/2025/") + B)));
    EXPECT_EQ(Ler(Em(QStringLiteral("Compartilhado/2025/%1/%1-0000000000.xml").arg(A))), declU);
    EXPECT_EQ(Ler(Em(QStringLiteral("Compartilhado/2025/%1/%1-0000000000.CONF").arg(A))),
              "conf novo");
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT unificada || '|' || CpfU || '|' || NomeU || '|' || "
                                "DataUnificacao FROM Unificacao WHERE UnificacaoId = ?"),
                 {id}),
              QStringLiteral("1|%1|JOSE DA SILVA & FILHOS|2025-03-10").arg(A));

    // Undo: A and B as they were, the backups stamped, the record undone.
    DefinirAgora(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9)));
    TDesfazerUnificacao desfazer(Pastas());
    const ResultadoSimples d = desfazer.Desfazer(id);
    ASSERT_TRUE(d.Ok()) << d.Erro().toStdString();
    EXPECT_TRUE(desfazer.Avisos().isEmpty());
    // The stamp is day, month, year, hour, minute and second without separators, each padded to
    // two digits: 5 March 2025 at 14:07:09 gives 05032025140709.
    const QString carimbo = QStringLiteral("05032025140709-0000000000");
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declD") + A + carimbo + QStringLiteral(".desfeito"))),
              declU);
    EXPECT_EQ(
        Ler(Backup(id, QStringLiteral("declD") + A + carimbo + QStringLiteral(".CONFdesfeito"))),
        "conf novo");
    // The expected names are built from role, CPF, stamp and ending. A and B had three files each
    // in the backup folder, while the unified declaration had only its XML there.
    for (const auto& [papel, cpf, fins] :
         {std::tuple{"declA", A, QStringList{".desfeito", ".CONFdesfeito", ".BKPdesfeito"}},
          std::tuple{"declB", B, QStringList{".desfeito", ".CONFdesfeito", ".BKPdesfeito"}},
          std::tuple{"declU", A, QStringList{".desfeito"}}})
        for (const QString& fim : fins)
            EXPECT_TRUE(
                QFileInfo::exists(Backup(id, QString::fromLatin1(papel) + cpf + carimbo + fim)))
                << papel << fim.toStdString();
    // Compares the whole tree, so a file left behind by the undo would fail here just like one not
    // restored.
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
    // B's folder had been removed from the shared tree, so the undo has to create it again and
    // fill it from the backups.
    auto comp = Retrato(Em(QStringLiteral("Compartilhado")));
    EXPECT_EQ(comp.value(QStringLiteral("2025/%1/%1-0000000000.xml").arg(B)),
              antes.value(pastaB + QStringLiteral(".xml")));
    EXPECT_EQ(comp.value(QStringLiteral("2025/%1/%1-0000000000.conf").arg(B)), "conf B");
    EXPECT_EQ(comp.value(QStringLiteral("2025/%1/%1-0000000000.xml").arg(A)),
              antes.value(pastaA + QStringLiteral(".xml")));
    // COALESCE turns the cleared columns into empty text; without it a single NULL would make the
    // joined result NULL. The expected text ends in a bar because nothing follows it.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT unificada || '|' || Desfeita || '|' || DataDesfeita || "
                                "'|' || COALESCE(CpfU, '') || COALESCE(NomeU, '') || "
                                "COALESCE(DataUnificacao, '') FROM Unificacao WHERE "
                                "UnificacaoId = ?"),
                 {id}),
              QStringLiteral("0|1|2025-03-05|"));
    Q_UNUSED(compAntes);

    // Officializing again writes new backups beside the stamped ones.
    DefinirAgora(QDateTime(QDate(2025, 3, 10), QTime(14, 25, 0)));
    // The unified declaration is built again, now that A and B are back in place, and the same
    // record is used a second time.
    auto u2 = Unificada();
    ASSERT_TRUE(oficial.Oficializar(id, *u2).Ok());
    EXPECT_TRUE(QFileInfo::exists(Backup(id, QStringLiteral("declA%1-0000000000.XML").arg(A))));
}

TEST_F(UnificacaoTest, SemBkpECompartilhamentoDesligado)
{
    Declaracoes(false);
    const qint64 id = Registro();
    const auto compAntes = Retrato(Em(QStringLiteral("Compartilhado")));
    auto u = Unificada();
    TOficializacaoUnificacao oficial(Pastas(false), TOperacoesArquivoDesfazer::Padrao(),
                                     &Integridade);
    ASSERT_TRUE(oficial.Oficializar(id, *u).Ok());
    // Without .BKP files in the source, only the XML and the .CONF of A are backed up, hence two
    // entries. A missing .BKP is no error.
    EXPECT_EQ(QDir(Backup(id, QString())).entryList({QStringLiteral("declA*")}).size(), 2);
    // With Pastas(false) the shared folder takes no part, so not even B's copy is removed from it.
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("Compartilhado"))), compAntes), "");
}

// B's folder keeps another file: only B's declaration goes.
TEST_F(UnificacaoTest, PastaDeBComOutroArquivoFica)
{
    Declaracoes();
    // The extra file must be there before officializing, as it is what keeps the folder from being
    // removed.
    Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/outro.txt").arg(B), "outro");
    const qint64 id = Registro();
    auto u = Unificada();
    ASSERT_TRUE(
        TOficializacaoUnificacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(), &Integridade)
            .Oficializar(id, *u)
            .Ok());
    EXPECT_EQ(QDir(Em(QStringLiteral("IRPF2025/aplicacao/Dados/") + B)).entryList(QDir::Files),
              QStringList{QStringLiteral("outro.txt")});
}

// The real integrity tool (its stand-in) run through ExecutarBAT, ending without a .CONF.
TEST_F(UnificacaoTest, FerramentaSemConfNaoMudaNada)
{
    Declaracoes();
    raiz.CriarArquivo(QStringLiteral("2025/Fiscorv10.jar"), "PK\x03\x04");
    ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("Java"),
                                  QStringLiteral(FISCOR_FERRAMENTA_FALSA));
    const qint64 id = Registro();
    auto u = Unificada();
    // Taken after all preparation, so any difference found later comes from the failed attempt.
    const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
    const auto compAntes = Retrato(Em(QStringLiteral("Compartilhado")));
    {
        qputenv("FISCOR_FALSA_GERAR", "0");
        // No integrity object is passed, unlike in the other tests, so the step goes through the
        // configured program.
        const ResultadoSimples r = TOficializacaoUnificacao(Pastas()).Oficializar(id, *u);
        qunsetenv("FISCOR_FALSA_GERAR");
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Erro ao gerar o novo arquivo CONF")))
            << r.Erro().toStdString();
    }
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("Compartilhado"))), compAntes), "");
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT unificada FROM Unificacao")),
              QStringLiteral("0"));
    // With the tool answering, the same request succeeds and A's .CONF is the tool's.
    const ResultadoSimples ok = TOficializacaoUnificacao(Pastas()).Oficializar(id, *u);
    ASSERT_TRUE(ok.Ok()) << ok.Erro().toStdString();
    EXPECT_TRUE(QFileInfo::exists(DeclA(".CONF")));
    // Existence alone would not be enough, because A already had a .CONF before. The content must
    // differ from the old one.
    EXPECT_NE(Ler(DeclA(".CONF")), "conf A");
}

// Each failure leaves A, B and the shared tree as they were and the record unmarked.
TEST_F(UnificacaoTest, FalhasNaoMudamNada)
{
    // One way of failing. preparar may change the files, the record or the file operations; the
    // latter come by reference, so a replaced function reaches the officialization.
    struct TCaso
    {
        const char* nome;
        const char* mensagem;
        std::function<void(UnificacaoTest&, TOperacoesArquivoDesfazer&, qint64)> preparar;
    };
    const QList<TCaso> casos = {
        {"pasta de B somente leitura", "Erro ao remover a declaração a unificar",
         [](UnificacaoTest&, TOperacoesArquivoDesfazer& op, qint64) {
             // Refuses to delete B's files as a read-only folder would, without depending on the
             // permissions of the machine. Names with .gravando can still be removed, so temporary
             // files do not remain and spoil the comparison.
             op.Remover = [](const QString& f) {
                 return !f.contains(B) || f.contains(QStringLiteral(".gravando"))
                            ? QFile::remove(f)
                            : false;
             };
         }},
        {"XML de A ausente", "A declaração de JOSE não foi encontrada",
         [](UnificacaoTest& t, TOperacoesArquivoDesfazer&, qint64) {
             QFile::remove(t.DeclA(".XML"));
         }},
        {"registro excluído", "A simulação",
         [](UnificacaoTest& t, TOperacoesArquivoDesfazer&, qint64 id) {
             // The record disappears after its id was obtained, so officializing receives an id
             // that no longer has a row.
             TSimulacao(t.exercicio).Excluir(id);
         }},
        {"XML de B corrompido", "A declaração de MARIA não pôde ser lida",
         [](UnificacaoTest& t, TOperacoesArquivoDesfazer&, qint64) {
             // An XML cut off inside its first tag: the file exists but cannot be parsed, which
             // needs another message than a missing file.
             t.Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.xml").arg(B),
                       "<classe");
         }},
        {"cópia compartilhada falha", "Erro ao copiar declaração unificada.",
         [](UnificacaoTest&, TOperacoesArquivoDesfazer& op, qint64) {
             // The initializer copies the original function before the assignment replaces it, so
             // the other paths are still written. Calling op.Gravar from inside would call this
             // same lambda without end.
             op.Gravar = [padrao = op.Gravar](const QString& f, const QByteArray& b) {
                 return f.contains(QStringLiteral("Compartilhado")) ? false : padrao(f, b);
             };
         }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRaizTemporaria* nada = nullptr;
        Q_UNUSED(nada);
        // The previous case may have left a missing or broken file, so the three trees are deleted
        // and then written anew.
        QDir(Em(QStringLiteral("IRPF2025/aplicacao/Dados"))).removeRecursively();
        QDir(Em(QStringLiteral("Compartilhado"))).removeRecursively();
        QDir(Em(QStringLiteral("2025/Simulacao"))).removeRecursively();
        Declaracoes();
        const qint64 id = Registro();
        // Built before preparar runs, while both declarations are still readable. The fault thus
        // shows up inside Oficializar and not here.
        auto u = Unificada();
        TOperacoesArquivoDesfazer op = TOperacoesArquivoDesfazer::Padrao();
        caso.preparar(*this, op, id);
        // Taken after preparar, so the damage made on purpose counts as the starting state and
        // only later changes are reported.
        const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
        const auto compAntes = Retrato(Em(QStringLiteral("Compartilhado")));
        const ResultadoSimples r =
            TOficializacaoUnificacao(Pastas(), op, &Integridade).Oficializar(id, *u);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(caso.mensagem))) << r.Erro().toStdString();
        EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
        EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("Compartilhado"))), compAntes), "");
        // Counts the marked rows instead of reading the flag, because in the case of the deleted
        // record there is no row to read. Rows left by earlier cases must be unmarked too.
        EXPECT_EQ(Um(EConexao::cn,
                     QStringLiteral("SELECT COUNT(*) FROM Unificacao WHERE unificada = 1")),
                  QStringLiteral("0"));
    }
}

TEST_F(UnificacaoTest, BackupExistenteGuardadoComCarimbo)
{
    Declaracoes();
    const qint64 id = Registro();
    // The old backup is written as decla and .xml, while new ones use declA and .XML. It must be
    // recognized all the same, or it would stay unstamped beside the new one.
    Arquivo(QStringLiteral("2025/Simulacao/SIM_%1/decla%2-0000000000.xml").arg(id).arg(A),
            "backup antigo");
    auto u = Unificada();
    ASSERT_TRUE(
        TOficializacaoUnificacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(), &Integridade)
            .Oficializar(id, *u)
            .Ok());
    // The name takes the time of the fixture's clock, 10 March 2025 at 14:25:00, placed between
    // the CPF and the rest: 10032025142500.
    EXPECT_EQ(Ler(Backup(id, QStringLiteral("declA") + A
                                 + QStringLiteral("10032025142500-0000000000.XML"))),
              "backup antigo")
        << QDir(Backup(id, QString())).entryList().join(QLatin1Char(' ')).toStdString();
    // The plain name belongs to the new backup, so the old content must not be found under it.
    EXPECT_NE(Ler(Backup(id, QStringLiteral("declA%1-0000000000.XML").arg(A))), "backup antigo");
}

TEST_F(UnificacaoTest, DesfazerSemBackupDeBNaoMudaNada)
{
    Declaracoes();
    const qint64 id = Registro();
    auto u = Unificada();
    ASSERT_TRUE(
        TOficializacaoUnificacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(), &Integridade)
            .Oficializar(id, *u)
            .Ok());
    // Only B's XML is taken away, while A's backup is complete. The undo therefore has to check
    // both sides before it touches A.
    QFile::remove(Backup(id, QStringLiteral("declB%1-0000000000.XML").arg(B)));
    const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
    const auto compAntes = Retrato(Em(QStringLiteral("Compartilhado")));
    // The backup folder is compared as well: a refused undo must not have stamped or renamed any
    // backup, or a later attempt would not find them.
    const auto simAntes = Retrato(Em(QStringLiteral("2025/Simulacao")));
    TDesfazerUnificacao desfazer(Pastas());
    const ResultadoSimples r = desfazer.Desfazer(id);
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("backup"))) << r.Erro().toStdString();
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("Compartilhado"))), compAntes), "");
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("2025/Simulacao"))), simAntes), "");
    // The record stays marked as unified, in agreement with the files, so the undo can be asked
    // for again.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT unificada FROM Unificacao")),
              QStringLiteral("1"));
}

// A failure while A and B go back puts A back as it stood and removes what the undo made.
TEST_F(UnificacaoTest, DesfazerComFalhaRepoeA)
{
    Declaracoes();
    const qint64 id = Registro();
    auto u = Unificada();
    ASSERT_TRUE(
        TOficializacaoUnificacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(), &Integridade)
            .Oficializar(id, *u)
            .Ok());
    // Here the state to return to is the unified one, not the original: the snapshots come after
    // officializing and before the undo.
    const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
    const auto compAntes = Retrato(Em(QStringLiteral("Compartilhado")));
    TOperacoesArquivoDesfazer op = TOperacoesArquivoDesfazer::Padrao();
    // Fails only for B's files in the shared folder. The writes in the program's own folder
    // succeed, so there is finished work that has to be taken back.
    op.Gravar = [padrao = op.Gravar](const QString& f, const QByteArray& b) {
        return f.contains(QStringLiteral("Compartilhado/2025/") + B) ? false : padrao(f, b);
    };
    const ResultadoSimples r = TDesfazerUnificacao(Pastas(), op).Desfazer(id);
    ASSERT_FALSE(r.Ok());
    // The undo's own writes are reversed: A is again the unified declaration and B has no folder
    // in the program's tree.
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("Compartilhado"))), compAntes), "");
    // The flag must not change when the files were put back, or the record would claim an undo
    // that did not take place.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT unificada FROM Unificacao")),
              QStringLiteral("1"));
}

}   // namespace
