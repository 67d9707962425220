// Receipts and statuses from the tax program's index and rectifying receipt files, contact data
// from the declarations, and the list of processed declarations with e-mail.

#include "BaseCarga.h"

#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

// Runs TContribuinte's update and listing methods against a test registry and reads the outcome
// back from the Contribuinte table or a grid model. A test seeds taxpayers with Semear, brings
// them to a known state with Status or its own UPDATE, writes the program's files it needs and
// then calls one method. Semear has to come before Status, because an UPDATE for a CPF without a
// row changes nothing. The CPF is what ties a file or index entry to its row.
class ContribuinteAtualizacao : public BaseCarga
{
protected:
    // Both columns are written on each call, so leaving out the receipt replaces a stored one with
    // a null string.
    void Status(const QString& cpf, const QString& status, const QString& recibo = {})
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET StatusReceita = ?, NumRecibo = ? WHERE "
                                "Cpf = ?"),
                 {status, recibo, cpf});
    }
    // <program>/Transmitidas/<cpf>-IRPF-A-2025-2024-RETIF.DEC with one line.
    void Retificadora(const QString& cpf, const QByteArray& linha)
    {
        // The caller passes the line without its ending, so positions in linha are also positions
        // in the file's single line.
        raiz.CriarArquivo(QStringLiteral("IRPF2025/Transmitidas/") + cpf
                              + QStringLiteral("-IRPF-A-2025-2024-RETIF.DEC"),
                          linha + "\r\n");
    }
};

TEST_F(ContribuinteAtualizacao, AtualizaNumReciboPeloIndice)
{
    struct TCaso
    {
        const char* nome;
        QString cpf;
        QString reciboIndice;   // "-" : no index entry
        QString statusAntes;
        QString recibo;
        QString status;
    };
    // A ten-digit receipt lifts "Não transmitida" to "Transmitida" but leaves "Processadas" alone.
    // Zeros, a missing entry and "12AB" all count as no receipt: the number is cleared and the
    // status falls back.
    const QList<TCaso> casos{
        {"recibo", cpfA, QStringLiteral("1234567890"), QStringLiteral("Não transmitida"),
         QStringLiteral("1234567890"), QStringLiteral("Transmitida")},
        {"processadas fica", cpfB, QStringLiteral("1234567890"), QStringLiteral("Processadas"),
         QStringLiteral("1234567890"), QStringLiteral("Processadas")},
        {"zeros", cpfC, QStringLiteral("0000000000"), QStringLiteral("Transmitida"), QString(),
         QStringLiteral("Não transmitida")},
        {"ausente", QStringLiteral("11144477735"), QStringLiteral("-"),
         QStringLiteral("Transmitida"), QString(), QStringLiteral("Não transmitida")},
        {"malformado", QStringLiteral("98765432100"), QStringLiteral("12AB"),
         QStringLiteral("Transmitida"), QString(), QStringLiteral("Não transmitida")},
    };
    QList<TEntrada> entradas;
    for (const TCaso& c : casos) {
        Semear(c.cpf);
        // The old receipt 999 matches no expected value, so a row the update skipped shows up as a
        // failure.
        Status(c.cpf, c.statusAntes, QStringLiteral("999"));
        if (c.reciboIndice != QStringLiteral("-"))
            entradas.append({c.cpf, QStringLiteral("N"), c.reciboIndice});
    }
    Indice(programa, entradas);
    // One run handles all five taxpayers, which also shows that a malformed or missing entry does
    // not stop the others.
    TContribuinte(ex).AtualizaNumRecibo();
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // COALESCE lets a cleared receipt pass whether it is stored as NULL or as an empty string.
        EXPECT_EQ(Coluna(QStringLiteral("COALESCE(NumRecibo, '')"), c.cpf), c.recibo);
        EXPECT_EQ(Coluna(QStringLiteral("StatusReceita"), c.cpf), c.status);
    }
}

TEST_F(ContribuinteAtualizacao, ReciboDaRetificadora)
{
    Semear(cpfA);
    Status(cpfA, QStringLiteral("Transmitida"), QStringLiteral("1"));
    Semear(cpfB);
    Status(cpfB, QStringLiteral("Transmitida"), QStringLiteral("2"));
    // The ten digits start at offset 164, after the filler. The expected 123456789091 ends in 91,
    // which is nowhere in the line, so those two digits are added by the method under test.
    Retificadora(cpfA, QByteArray(164, 'x') + "1234567890" + QByteArray(20, 'y'));
    // With 100 characters the line ends before offset 164. The stored receipt 2 must survive and
    // the failure must reach the log.
    Retificadora(cpfB, QByteArray(100, 'x'));
    TContribuinte(ex).AtualizaNumReciboRetificadora(QString());
    EXPECT_EQ(Coluna(QStringLiteral("NumRecibo"), cpfA), QStringLiteral("123456789091"));
    EXPECT_EQ(Coluna(QStringLiteral("NumRecibo"), cpfB), QStringLiteral("2"));
    EXPECT_GE(LinhasDeLog(QStringLiteral("Erro de leitura do rebico da retificação ref. ao Cpf:")
                          + cpfB),
              1);
    // The short file is reported through the log alone; no dialog may be requested.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(ContribuinteAtualizacao, ListaProcessadasComEmail)
{
    // Only the first taxpayer meets both conditions: the second is processed but gets no e-mail,
    // the third has an e-mail but is only transmitted.
    Semear(cpfA, QStringLiteral("ANA"));
    Status(cpfA, QStringLiteral("Processadas"));
    Semear(cpfB, QStringLiteral("BETO"));
    Status(cpfB, QStringLiteral("Processadas"));
    Semear(cpfC, QStringLiteral("CAIO"));
    Status(cpfC, QStringLiteral("Transmitida"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Email = 'ana@exemplo.com.br' WHERE Cpf IN "
                            "(?, ?)"),
             {cpfA, cpfC});
    TModeloGradeContribuintes lista;
    ASSERT_TRUE(TContribuinte(ex).CarregarListViewEmailSituacao(lista).Ok());
    ASSERT_EQ(lista.rowCount(), 1);
    EXPECT_EQ(lista.Texto(0, 0), cpfA);
    EXPECT_EQ(lista.Texto(0, 2), QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(lista.Texto(0, 3), QStringLiteral("Sem grupo definido"));
}

TEST_F(ContribuinteAtualizacao, AtualizarCopiaContatosEMantemEmailSemOutro)
{
    QByteArray semEmail = modelo;
    // If the template did not hold this exact text, replace would do nothing and the first check
    // on cpfA's e-mail would fail.
    semEmail.replace("email=\"titular@exemplo.com.br\"", "email=\"\"");
    Declaracao(programa, cpfA, semEmail);
    Declaracao(programa, cpfB);
    Semear(cpfA);
    Semear(cpfB);
    // No WHERE clause: both rows start with the same old address, so the difference afterwards
    // comes from the declarations.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Email = 'antigo@exemplo.com.br'"));
    EXPECT_TRUE(TContribuinte(ex).Atualizar());
    // An empty e-mail in the declaration does not wipe the stored one, while a filled one replaces
    // it.
    EXPECT_EQ(Coluna(QStringLiteral("Email"), cpfA), QStringLiteral("antigo@exemplo.com.br"));
    EXPECT_EQ(Coluna(QStringLiteral("Email"), cpfB), QStringLiteral("titular@exemplo.com.br"));
    EXPECT_EQ(Coluna(QStringLiteral("Celular"), cpfB), QStringLiteral("(61) 987654321"));
    // date() drops the time part, so the check holds however the time is stored.
    EXPECT_EQ(Coluna(QStringLiteral("date(DataNascimento)"), cpfB), QStringLiteral("1980-05-10"));
}
