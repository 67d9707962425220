/*
 * Fills the administration database with fee records whose payment a test then registers or undoes
 * through baixa. SetUp creates the group, the taxpayers and the payment type before the records
 * that refer to them, and keeps the ids of the three records the tests work on. Linha and Celula
 * look a record up in the receipts model, while Colunas and Sem take a snapshot of its row, so a
 * test can show that columns outside the payment stayed as they were.
 */
#pragma once
// The payment-control tests' ground: Ana (closed analysis, group "Clientes VIP", 1.500,00 with
// type (Pix) NUBANK), Beto (250,50) and Caio (99,90), all open receipts of base year 2024.

#include "BaseFaturamento.h"

#include <billing/pagamentos/TBaixaHonorarios.h>
#include <data/TParametros.h>

#include <QSqlRecord>

namespace baixa {

const QString ANA = QStringLiteral("52998224725");
const QString BETO = QStringLiteral("11144477735");
const QString CAIO = QStringLiteral("12345678909");

class BaseBaixa : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        Executar(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) "
                                "VALUES (7, 'Clientes VIP')"));
        ana = Contribuinte(ANA, QStringLiteral("Ana"));
        beto = Contribuinte(BETO, QStringLiteral("Beto"));
        caio = Contribuinte(CAIO, QStringLiteral("Caio"));
        Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = 1, GrupoId = 7 WHERE Cpf = ?"),
                 {ANA});
        Executar(QStringLiteral("INSERT INTO TiposPagto (Codigo, Apelido, Tipo) "
                                "VALUES (1, 'NUBANK', 1)"));
        // Ana's older record of the year, her latest one and one of another year.
        Honorario(ana, QStringLiteral("2025-03-01"), QStringLiteral("1899-12-30 10:00:00"),
                  QStringLiteral("900"), 0);
        // Same day as the 900 record and one hour later, so only the time tells which is the
        // latest.
        idAna = Honorario(ana, QStringLiteral("2025-03-01"), QStringLiteral("1899-12-30 11:00:00"),
                          QStringLiteral("1500"), 1);
        // Dated after both others but of base year 2023, so choosing by date without the year
        // would wrongly land here.
        Honorario(ana, QStringLiteral("2025-05-01"), QStringLiteral("1899-12-30 11:00:00"),
                  QStringLiteral("70"), 0, QStringLiteral("2023"));
        const QString nove = QStringLiteral("1899-12-30 09:00:00");
        idBeto = Honorario(beto, QStringLiteral("2025-03-02"), nove, QStringLiteral("250.5"), 0);
        idCaio = Honorario(caio, QStringLiteral("2025-03-03"), nove, QStringLiteral("99.9"), 0);
    }
    // Inserts an unpaid record and answers its id. The time sits on 1899-12-30, day zero of Delphi
    // dates; a tipo of 0 is stored as NULL, meaning no payment type.
    qint64 Honorario(int contribuinte, const QString& data, const QString& hora,
                     const QString& valor, int tipo, const QString& ano = QStringLiteral("2024"))
    {
        // The stored name differs from the taxpayer's registered one, so a test can tell which of
        // the two is shown.
        Executar(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, "
                                "Nome, Valor, AnoBase, QtdeHoras, ValorFatorSVM, ValorFixo, "
                                "PorcentagemDesconto, ValorDesconto, DataVencimento, TipoPagto, "
                                "PrecoGrupoContribId) "
                                "VALUES (?, ?, 0, ?, 'Nome gravado', ?, ?, 2, 1.5, 0, 10, 0, "
                                "'2025-04-30 00:00:00', ?, 4)"),
                 {data, hora, contribuinte, valor, ano, tipo == 0 ? QVariant() : QVariant(tipo)});
        // The highest id is the row just inserted, as long as ids grow and nothing else writes in
        // between.
        return Ler(QStringLiteral("SELECT MAX(HonorarioId) FROM Honorario")).toLongLong();
    }
    // Loads the parameters before changing two of them, so the others are saved back with their
    // loaded values. A failed ASSERT leaves only this helper, and the calling test goes on.
    void Vincular(const QString& valor)
    {
        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FVincularBaixa = valor;
        p.FEscritorio.FNome = QStringLiteral("Escritório Modelo");
        ASSERT_TRUE(p.Salvar().Ok());
    }
    // The row as "name=value" texts in column order; NULL is spelled out so that it differs from
    // an empty text.
    QStringList Colunas(qint64 id)
    {
        QSqlQuery q(Adm());
        q.prepare(QStringLiteral("SELECT * FROM Honorario WHERE HonorarioId = ?"));
        q.addBindValue(id);
        EXPECT_TRUE(q.exec() && q.next());
        QStringList s;
        for (int i = 0; i < q.record().count(); ++i)
            s << q.record().fieldName(i) + QLatin1Char('=')
                     + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return s;
    }
    static QStringList Sem(QStringList s, const QStringList& tirar)
    {
        // Compares only the part before the first equals sign: "TipoPagto=1" goes when TipoPagto
        // is listed, whatever its value.
        s.removeIf([&tirar](const QString& c) { return tirar.contains(c.section(u'=', 0, 0)); });
        return s;
    }
    // Row of the record in the model, or -1 when it is not listed; check it before passing it to
    // Celula.
    int Linha(const TModeloRecibosBaixa& m, qint64 id)
    {
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.Linha(i).HonorarioId == id)
                return i;
        return -1;
    }
    QString Celula(const TModeloRecibosBaixa& m, int linha, int coluna)
    {
        return m.data(m.index(linha, coluna)).toString();
    }

    int ana = 0, beto = 0, caio = 0;
    qint64 idAna = 0, idBeto = 0, idCaio = 0;
    TBaixaHonorarios baixa{ex};
    // The columns that hold the payment, ready to be passed to Sem.
    const QStringList PAGAMENTO = {QStringLiteral("DataPagamento"),
                                   QStringLiteral("ValorPagamento"), QStringLiteral("TipoPagto")};
};

}   // namespace baixa
