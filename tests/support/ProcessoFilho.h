#pragma once
// The kill tests' child: this test program started again running one test that does the work
// in the install root of the parent (FISCOR_ROOT and the machine settings file come with the
// environment) and stops at a given point, saying so on its output, until the parent kills it.

#include "RetratoPasta.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <cstdio>

namespace processo_filho {

// What the child prints when it stands at its stopping point.
inline constexpr const char* PARADO = "parado-no-ponto";

// Starts the test `filtro` of this program with `extra` in its environment and waits until it
// stands at its point (true) or ends first (false). The caller kills it.
inline bool IniciarAtePonto(QProcess& filho, const QString& filtro,
                            const QProcessEnvironment& extra, QByteArray* saida = nullptr)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(extra);
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filtro});
    if (!filho.waitForStarted(30000))
        return false;
    QByteArray lido;
    for (;;) {
        if (lido.contains(PARADO)) {
            if (saida)
                *saida = lido;
            return true;
        }
        if (!filho.waitForReadyRead(60000)) {
            lido += filho.readAll();
            if (saida)
                *saida = lido;
            return false;
        }
        lido += filho.readAll();
    }
}

// Kills the child and waits for its end.
inline void Matar(QProcess& filho)
{
    filho.kill();
    filho.waitForFinished(30000);
}

// In the child: says it stands at the point and waits to be killed.
[[noreturn]] inline void PararAqui()
{
    std::fputs(PARADO, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

// The child's program around the work: the parent's install root and machine settings, a fixed
// clock and the exercise 2025, as a program started anew would have them.
class TAmbienteFilho
{
public:
    explicit TAmbienteFilho(const QDateTime& agora)
    {
        FServicos.Instalar<IConfiguracoesMaquina>(CriarConfiguracoesEmArquivo(
            qEnvironmentVariable("FISCOR_ROOT") + QStringLiteral("/registro.ini")));
        FServicos.FixarRelogio(agora);
        FAno = AtualizaPlataformaRefs(QStringLiteral("2025")).Ok();
        DefinirModoExibir(false);
    }
    bool Ok() const { return FAno; }

private:
    TServicosTeste FServicos;
    bool FAno = false;
};

// What the integrity step of the kill tests writes for a declaration: the name of its bytes, so
// that a test sees whether each integrity file belongs to its declaration.
inline QByteArray ConfDoConteudo(const QString& xml)
{
    return "conf de "
           + QCryptographicHash::hash(retrato_pasta::Ler(xml), QCryptographicHash::Sha1).toHex();
}

inline ResultadoSimples IntegridadeDoConteudo(const QString&, const QString& xml)
{
    QFile f(xml.left(xml.size() - 3) + QStringLiteral("CONF"));
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoSimples::Falha(QStringLiteral("sem conf"));
    f.write(ConfDoConteudo(xml));
    return {};
}

}   // namespace processo_filho
