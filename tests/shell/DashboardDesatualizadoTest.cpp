// The dashboard's refresh stamp against the registry's change stamp, in local time.

#include <shell/DashboardDesatualizado.h>

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Compares the dashboard's refresh stamp, a day-first text in local time, with a change stamp
// given in UTC. The fixture pins the process to the São Paulo zone for each test and puts the
// former setting back afterwards, so the expected results do not depend on the machine's own zone.
class DashboardDesatualizadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAnterior = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
    }
    void TearDown() override
    {
        if (FAnterior.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", FAnterior);
        tzset();
    }
    QByteArray FAnterior;
};

TEST_F(DashboardDesatualizadoTest, CarimboUtcComparadoNoHorarioLocal)
{
    const QDateTime teste(QDate(2026, 3, 10), QTime(12, 0));
    // The table relies on the three-hour offset, so without it the test is skipped, not failed.
    if (teste.offsetFromUtc() != -3 * 3600)
        GTEST_SKIP() << "fuso horário de São Paulo indisponível";
    struct Caso
    {
        const char* nome;
        const char* usuario;
        const char* mudanca;
        bool desatualizado;
    };
    // 14:30 UTC is 11:30 in São Paulo.
    const Caso casos[] = {
        {"atualizado depois da mudança", "10/03/2026 12:00:00", "2026-03-10 14:30:00", false},
        {"atualizado antes da mudança", "10/03/2026 11:00:00", "2026-03-10 14:30:00", true},
        {"dia anterior", "09/03/2026 23:59:59", "2026-03-10 02:30:00", false},
        {"nunca atualizado", "", "2026-03-10 14:30:00", true},
        {"sem mudança", "10/03/2026 11:00:00", "", false},
    };
    // The day-before row needs the conversion: 02:30 UTC on 10 March is 23:30 local on the 9th,
    // earlier than the 23:59:59 refresh.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(
            DashboardDesatualizado(QString::fromUtf8(c.usuario), QString::fromUtf8(c.mudanca)),
            c.desatualizado);
    }
}

}   // namespace
