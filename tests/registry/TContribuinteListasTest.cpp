// The taxpayer lists, combos and readers, the list model, the export of ticked rows and the
// import of the old taxpayer store.

#include "BaseCarga.h"

#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QFile>

// Seeds taxpayers, groups and index entries through raw SQL and fixture helpers, then checks what
// TContribuinte loads, exports and imports. Loaded rows go into a TModeloGradeContribuintes, whose
// ticked rows are what the export later writes. Setup bypasses the class under test, so a mistake
// in its own writes cannot hide a mistake in its reads. Each test seeds its rows before the call
// it checks, and the expected lists depend on that data alone.
class ContribuinteListas : public BaseCarga
{
protected:
    void Fechar(const QString& cpf, int fechado)
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET Fechado = ? WHERE Cpf = ?"),
                 {fechado, cpf});
    }
    // The id is read back by description, so a test must give each group a different one. Leaving
    // out idAntigo binds an invalid QVariant, which Qt stores as NULL: a group with no number from
    // the old store.
    qint64 Grupo(const QString& descricao, const QVariant& idAntigo = {})
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Grupo (Descricao, IdAntigo) VALUES (?, ?)"),
                 {descricao, idAntigo});
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT GrupoId FROM Grupo WHERE Descricao = ?"), {descricao})
            .toLongLong();
    }
};

TEST_F(ContribuinteListas, InicioModeloIconesEGrupo)
{
    // Only ANA gets an index entry; BETO is left out on purpose to exercise the fallback for a
    // taxpayer the index does not know.
    Indice(programa,
           {{cpfA, QStringLiteral("ANA"), QStringLiteral("0000000000"), QStringLiteral("0")}});
    Semear(cpfA, QStringLiteral("ANA"));
    Semear(cpfB, QStringLiteral("BETO"));
    const qint64 g = Grupo(QStringLiteral("Família"));
    // StatusReceita is set for ANA only, to drive the text and the icon of column 11.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = ?, StatusReceita = 'Processadas' "
                            "WHERE Cpf = ?"),
             {g, cpfA});
    TModeloGradeContribuintes lista;
    ASSERT_TRUE(TContribuinte(ex).CarregarListViewInicio(lista, false, true).Ok());
    ASSERT_EQ(lista.rowCount(), 2);
    // Row 0 ANA: in the index as complete; row 1 BETO: missing from the index.
    EXPECT_EQ(lista.Texto(0, 0), cpfA);
    EXPECT_EQ(lista.Texto(0, 5), QStringLiteral("Completa"));
    EXPECT_EQ(lista.Icone(0, 5), 0);
    EXPECT_EQ(lista.Texto(0, 3), QStringLiteral("Família"));
    EXPECT_EQ(lista.data(lista.index(0, 0), TModeloGradeContribuintes::PapelGrupo).toLongLong(),
              g);
    EXPECT_EQ(lista.Texto(0, 11), QStringLiteral("Processadas"));
    EXPECT_EQ(lista.data(lista.index(0, 11), TModeloGradeContribuintes::PapelIcone).toInt(), 25);
    // With no index entry the type falls back to Simplificada with icon 1, while ANA's entry gives
    // Completa with icon 0.
    EXPECT_EQ(lista.Texto(1, 5), QStringLiteral("Simplificada"));
    EXPECT_EQ(lista.Icone(1, 5), 1);
    EXPECT_EQ(lista.Texto(1, 3), QStringLiteral("Sem grupo definido"));
    // A taxpayer without a group reports 0 here, next to the placeholder text in column 3.
    EXPECT_EQ(lista.data(lista.index(1, 0), TModeloGradeContribuintes::PapelGrupo).toInt(), 0);
    EXPECT_EQ(lista.data(lista.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Ticking goes through the standard check-state role and must reach Marcado in the row itself,
    // because that flag selects the rows to export.
    EXPECT_TRUE(lista.setData(lista.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(lista.Linha(1).Marcado);
    EXPECT_TRUE(lista.flags(lista.index(1, 0)) & Qt::ItemIsUserCheckable);
}

TEST_F(ContribuinteListas, FiltrosDoInicio)
{
    Semear(cpfA, QStringLiteral("ANA"));
    Semear(cpfB, QStringLiteral("BETO"));
    // One open and one closed taxpayer, so each filter has exactly one right answer and one row it
    // must leave out.
    Fechar(cpfA, 0);
    Fechar(cpfB, 1);
    TModeloGradeContribuintes lista;
    TContribuinte c(ex);
    ASSERT_TRUE(
        c.CarregarListViewInicioFiltro(QStringLiteral("EmAberto"), lista, false, true).Ok());
    ASSERT_EQ(lista.rowCount(), 1);
    EXPECT_EQ(lista.Texto(0, 0), cpfA);
    ASSERT_TRUE(
        c.CarregarListViewInicioFiltro(QStringLiteral("Fechado"), lista, false, true).Ok());
    // Still one row after a second load into the same model: loading replaces the earlier rows
    // instead of adding to them.
    ASSERT_EQ(lista.rowCount(), 1);
    EXPECT_EQ(lista.Texto(0, 0), cpfB);
    // An unknown filter name is not an error: the call succeeds and leaves the list empty,
    // dropping the row from the previous load.
    ASSERT_TRUE(c.CarregarListViewInicioFiltro(QStringLiteral("Outro"), lista, false, true).Ok());
    EXPECT_EQ(lista.rowCount(), 0);
}

TEST_F(ContribuinteListas, CombosEGrupos)
{
    TContribuinte c(ex);
    ASSERT_TRUE(c.CarregarCombobox(true).Ok());
    // With no taxpayers the list is wholly empty; the "Nenhum contribuinte selecionado" entry
    // appears only once there are rows, as checked further down.
    EXPECT_TRUE(c.CarregarCombobox(true).Valor().isEmpty());
    Semear(cpfA, QStringLiteral("ANA"));
    Semear(cpfB, QStringLiteral("BETO"));
    Semear(cpfC, QStringLiteral("CAIO"));
    const qint64 g = Grupo(QStringLiteral("Sócios"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = ? WHERE Cpf = ?"), {g, cpfA});
    // BETO gets GrupoId 0 and CAIO keeps what seeding gave him, so both forms of "no group" are
    // present when members are listed.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 0 WHERE Cpf = ?"), {cpfB});
    EXPECT_EQ(c.CarregarCombobox(true).Valor(),
              (QStringList{QStringLiteral("Nenhum contribuinte selecionado"),
                           cpfA + QStringLiteral(" - ANA"), cpfB + QStringLiteral(" - BETO"),
                           cpfC + QStringLiteral(" - CAIO")}));
    // An empty group id asks for the taxpayers without a group, and a stored 0 counts as one of
    // them.
    EXPECT_EQ(c.CarregarIntegrantesGrupo(QString()).Valor(),
              (QStringList{cpfB + QStringLiteral(" - BETO"), cpfC + QStringLiteral(" - CAIO")}));
    EXPECT_EQ(c.CarregarIntegrantesGrupoCombo(QString::number(g)).Valor(),
              QStringList{cpfA + QStringLiteral(" - ANA")});
    // A fixed old stamp makes it visible whether the next call touches HistLog.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE HistLog SET data_atualizacao = '2000-01-01 00:00:00'"));
    // Group "0" is no real group: the call succeeds but changes nothing, so the stamp must stay as
    // it was.
    ASSERT_TRUE(c.RetirarIntegrantesGrupo(QStringLiteral("0")).Ok());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT data_atualizacao FROM HistLog WHERE id = 1")),
              QStringLiteral("2000-01-01 00:00:00"));
    ASSERT_TRUE(c.RetirarIntegrantesGrupo(QString::number(g)).Ok());
    // Members leave a group by getting NULL, not 0.
    EXPECT_EQ(Coluna(QStringLiteral("GrupoId"), cpfA), QStringLiteral("<nulo>"));
    // The CPF passed in is the one to leave out, and this list carries bare names without the CPF
    // prefix.
    EXPECT_EQ(c.CarregarContribuintes(cpfA).Valor(),
              (QStringList{QStringLiteral("BETO"), QStringLiteral("CAIO")}));
    EXPECT_EQ(c.LerNomeContribuinte(cpfC), QStringLiteral("CAIO"));
    EXPECT_FALSE(c.LerContribuinte(QStringLiteral("11144477735")));
    // A read that finds nothing must not leave a CPF in the record, or a caller could go on
    // working with the wrong taxpayer.
    EXPECT_TRUE(c.FCpf.isEmpty());
}

TEST_F(ContribuinteListas, ExportarGradeEListaMarcadas)
{
    TModeloGradeContribuintes grade;
    // The last value of each row is the tick. The name contains the separator ";" and accented
    // letters, so this row tests quoting and encoding together.
    grade.Adicionar(
        {cpfA, {QStringLiteral("JOÃO; França"), QStringLiteral("a@b.com")}, {}, 0, true});
    grade.Adicionar({cpfB, {QStringLiteral("BETO"), QStringLiteral("b@b.com")}, {}, 0, false});
    // A name a spreadsheet would take for a formula goes as text.
    grade.Adicionar({cpfC, {QStringLiteral("+CONCEIÇÃO"), QString()}, {}, 0, true});
    const QString destino = raiz.Em(QStringLiteral("exporta.csv"));
    ASSERT_TRUE(TContribuinte(ex).ExportarGrid(grade, destino).Ok());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is single-byte text with CRLF line ends: Ã is the byte C3 and ç is E7. Only CPF and
    // name are written, not the e-mail. The literal is split after \xe7 because the following "a"
    // is a hex digit and would be read as part of the escape.
    const QByteArray esperado = cpfA.toLatin1()
                                + ";\"JO\xc3O; Fran\xe7"
                                  "a\"\r\n"
                                + cpfC.toLatin1() + ";'+CONCEI\xc7\xc3O\r\n";
    EXPECT_EQ(f.readAll(), esperado);
    f.close();

    TModeloGradeContribuintes vazia;
    vazia.Adicionar({cpfB, {QStringLiteral("BETO"), QStringLiteral("b@b.com")}, {}, 0, false});
    // With nothing ticked the two exports differ: Exportar fails with a message, while
    // ExportarGrid reports success and creates no file.
    const auto nada = TContribuinte(ex).Exportar(vazia, destino);
    EXPECT_FALSE(nada.Ok());
    EXPECT_EQ(nada.Erro(), QStringLiteral("Não foi selecionado nenhum contribuinte."));
    ASSERT_TRUE(TContribuinte(ex).ExportarGrid(vazia, raiz.Em(QStringLiteral("nada.csv"))).Ok());
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("nada.csv"))));

    // A target that cannot be replaced (here a folder in the way, which also holds for an
    // administrator) fails with the message and leaves what was there.
    const QString antigo = raiz.CriarArquivo(QStringLiteral("em-uso.csv/dentro.txt"), "antigo");
    const auto falha = TContribuinte(ex).Exportar(grade, raiz.Em(QStringLiteral("em-uso.csv")));
    ASSERT_FALSE(falha.Ok());
    EXPECT_EQ(falha.Erro(),
              QStringLiteral("Não foi possível exportar os contribuintes. Provavelmente o "
                             "arquivo de destino está em uso."));
    QFile velho(antigo);
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), QByteArray("antigo"));
}

TEST_F(ContribuinteListas, ImportarLojaAntiga)
{
    // BETO already exists under the CPF used in the file, so the import has to update him rather
    // than insert a second row.
    const qint64 id = Semear(cpfB, QStringLiteral("BETO VELHO"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET LoginPortal = 'beto' WHERE Cpf = ?"), {cpfB});
    // The new group carries old number 3, which is what grupoid="3" in the file refers to; no
    // group carries old number 7.
    const qint64 g = Grupo(QStringLiteral("Antigo"), 3);
    // Three entries: a new taxpayer with a punctuated CPF and a blank date, an existing one, and
    // one whose CPF is not a number.
    const QString arquivo = raiz.CriarArquivo(
        QStringLiteral("2024/Dados/Contribuinte.xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Fiscor><Contribuintes>"
                       "<c cpf=\"529.982.247-25\" nome=\"ANA\" email=\"a@b.com\" "
                       "dataNascimento=\"//\" grupoid=\"7\"/>"
                       "<c cpf=\"%1\" nome=\"BETO\" dataNascimento=\"02/03/1970\" "
                       "grupoid=\"3\"/>"
                       "<c cpf=\"../x\" nome=\"HOSTIL\"/>"
                       "</Contribuintes></Fiscor>")
            .arg(cpfB)
            .toUtf8());
    ASSERT_TRUE(TContribuinte(ex).Importar(arquivo).Ok());
    // The bad entry is skipped and logged without failing the import, leaving ANA and BETO.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              2);
    EXPECT_EQ(Coluna(QStringLiteral("Nome"), cpfA), QStringLiteral("ANA"));
    // The blank date "//" is stored as the default 1899-12-31.
    EXPECT_EQ(Coluna(QStringLiteral("datetime(DataNascimento)"), cpfA),
              QStringLiteral("1899-12-31 00:00:00"));
    // Old group 7 has no counterpart, so the link becomes NULL instead of pointing at an unrelated
    // GrupoId 7.
    EXPECT_EQ(Coluna(QStringLiteral("GrupoId"), cpfA), QStringLiteral("<nulo>"));
    // The row is matched by CPF and keeps its id. The name is overwritten, but LoginPortal, which
    // the file does not mention, survives.
    EXPECT_EQ(Coluna(QStringLiteral("ContribuinteId"), cpfB), QString::number(id));
    EXPECT_EQ(Coluna(QStringLiteral("Nome"), cpfB), QStringLiteral("BETO"));
    EXPECT_EQ(Coluna(QStringLiteral("LoginPortal"), cpfB), QStringLiteral("beto"));
    EXPECT_EQ(Coluna(QStringLiteral("GrupoId"), cpfB), QString::number(g));
    EXPECT_GE(LinhasDeLog(QStringLiteral("CPF inválido: ../x")), 1);
}
