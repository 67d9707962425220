/*
 * Prepares an export whose file name and contents can be predicted. SetUp fixes the clock, puts
 * the worked example under Ana's CPF, prices table 4 and saves the office's parameters; Exportar
 * then runs a new exporter with a fixed code and date. Tests compare the result through Bytes at
 * the paths given by Esperado and Loja.
 */
#pragma once
// The Stellum export tests' ground: three taxpayers, the office's parameters and the worked
// example's fees, and the bytes of a written file.

#include "BaseFaturamento.h"

#include <billing/exportacao/TExportacaoStellum.h>
#include <common/IProgresso.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace stellum {

const QString ANA = QStringLiteral("52998224725");
const QString BETO = QStringLiteral("11144477735");
const QString CAIO = QStringLiteral("12345678909");

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray Bytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class BaseStellum : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        // Replaces the base clock, so it must follow the base SetUp. Esperado depends on it:
        // 17/12/2025 10:30 becomes 171220251030, and the 15 seconds are dropped.
        servicos.FixarRelogio(QDateTime(QDate(2025, 12, 17), QTime(10, 30, 15)));
        ProgramaComExemplo(ANA);
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
        Contribuinte(ANA, QStringLiteral("Ana"), 4);
        Contribuinte(BETO, QStringLiteral("Beto"), 4);
        // Caio has no price table, unlike Ana and Beto, who share table 4.
        Contribuinte(CAIO, QStringLiteral("Caio"));
        Parametros(QStringLiteral("Não"), QStringLiteral("1,5"));
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    // Saves over the stored parameters, so a test can call it again with other values before
    // exporting. The second value is text with a decimal comma.
    void Parametros(const QString& controlar, const QString& irf)
    {
        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FControlarMinimo = controlar;
        p.FEscritorio.FIrf = irf;
        ASSERT_TRUE(p.Salvar().Ok());
    }
    Resultado<TResultadoExportacao> Exportar(const QStringList& cpfs,
                                             const QString& conta = QStringLiteral("12345"))
    {
        TExportacaoStellum e(ex);
        return e.Exportar(cpfs, conta, QStringLiteral("101"), QDate(2026, 1, 10), progresso);
    }
    QString Esperado() const { return raiz.Em(QStringLiteral("2025/EXP/EXP171220251030.TXT")); }
    QString Loja() const { return raiz.Em(QStringLiteral("2025/Dados/Faturamento.xml")); }

    TProgressoSilencioso progresso;
};

}   // namespace stellum
