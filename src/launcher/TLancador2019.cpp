// The 2019 launcher's start, its running-copy check and its hand-over to the updater.

#include "TLancador2019.h"

#include "CentralServico.h"
#include "IExecutorProgramas.h"

#include <common/Relogio.h>
#include <network/DownloadVerificado.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Processos.h>
#include <platform/RaizInstalacao.h>
#include <platform/ServicoDialogos.h>
#include <platform/TravaInstancia.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <exception>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString CHAVE_PRODUTO = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor");
const QString CHAVE_2019 = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2019");
const QString TELA = QStringLiteral("frmAutoUpdate");
const QString TRAVA_ATUALIZADOR = QStringLiteral("Fiscor Auto-Update");

#ifdef Q_OS_WIN
const QString EXTENSAO = QStringLiteral(".exe");
constexpr bool EXECUTAR_INSTALADOR = true;
#else
const QString EXTENSAO;
constexpr bool EXECUTAR_INSTALADOR = false;
#endif

void Mostrar(IServicoDialogos& dialogos, TipoDialogo tipo, const QString& texto)
{
    PedidoDialogo p;
    p.tipo = tipo;
    p.titulo = QStringLiteral("Atenção");
    p.texto = texto;
    dialogos.Mostrar(p);
}

// An executable name as it compares: upper case, and outside Windows without ".EXE".
QString NomeComparavel(const QString& nome)
{
    // Both sides of a comparison go through here, so " fiscorv10.exe" and "Fiscorv10.EXE" both
    // become "FISCORV10.EXE" on Windows and "FISCORV10" elsewhere.
    QString n = nome.trimmed().toUpper();
#ifndef Q_OS_WIN
    if (n.endsWith(QLatin1String(".EXE")))
        n.chop(4);
#endif
    return n;
}

// Whether a top-level window with this title is open (Windows only).
bool JanelaAberta(const QString& titulo)
{
#ifdef Q_OS_WIN
    // The null class name lets a window of any class match, so the title alone decides. An empty
    // title is refused before the call and counts as not open.
    return !titulo.isEmpty() && FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(titulo.utf16()));
#else
    Q_UNUSED(titulo);
    return false;
#endif
}

}   // namespace

TLancador2019::TLancador2019(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                             const IProcessos& processos, TOpcoesLancador2019 opcoes)
    : FDialogos(dialogos), FProgramas(programas), FProcessos(processos), FOpcoes(std::move(opcoes))
{
    bool ok = false;
    // The code is stored as text. A missing value, a negative number, one too large for an
    // unsigned int or text such as "12a" leaves `ok` false and the code at 0, while " 1234 " is
    // trimmed and gives 1234.
    const uint codigo = ConfiguracoesMaquina()
                            .Ler(CHAVE_PRODUTO, QStringLiteral("CodigoCliente"))
                            .value_or(QString())
                            .trimmed()
                            .toUInt(&ok);
    FCodigoCliente = ok ? codigo : 0;
    // PastaLancador() reads FOpcoes, so this can only run once the initializer list has stored the
    // options.
    DiretorioUpdate = PastaLancador() + QStringLiteral("/Update");
}

QDateTime TLancador2019::Agora() const
{
    return FOpcoes.FRelogio ? FOpcoes.FRelogio() : AgoraLocal();
}

QString TLancador2019::PastaLancador() const
{
    // Without a folder in the options, the QCoreApplication object must exist before the launcher
    // is constructed, because applicationDirPath() depends on it.
    return FOpcoes.FPastaLancador.isEmpty() ? QCoreApplication::applicationDirPath()
                                            : FOpcoes.FPastaLancador;
}

void TLancador2019::RegistrarLog(const QString& rotina, const QString& mensagem) const
{
    TLancador::RegistrarLogLancador(DiretorioDados(), Agora(), TELA, rotina, mensagem);
}

// The setting is looked up on every call and not kept in a field. On Windows "C:\Fiscor\2019\"
// comes back as "C:/Fiscor/2019"; callers rely on the missing end slash when they append "/" and a
// name.
QString TLancador2019::DiretorioDados()
{
    const QString dir = ConfiguracoesMaquina()
                            .Ler(CHAVE_2019 + QStringLiteral("\\DIR_P"), QString())
                            .value_or(QString())
                            .trimmed();
    if (!dir.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(dir));
    return RaizInstalacao() + QStringLiteral("/2019");
}

// The candidates are tried in order, so a copy in the data folder wins over one in the launcher's
// folder. isFile() passes over a directory of the same name. Callers test the result with
// isEmpty() before they use it.
QString TLancador2019::Procurar(const QString& nome) const
{
    QStringList candidatos = {DiretorioDados() + QLatin1Char('/') + nome + EXTENSAO};
#ifndef Q_OS_WIN
    candidatos.append(PastaLancador() + QLatin1Char('/') + nome);
#endif
    for (const QString& c : candidatos)
        if (QFileInfo(c).isFile())
            return c;
    return {};
}

QString TLancador2019::CaminhoProgramaPrincipal() const
{
    return Procurar(QStringLiteral("Fiscorv10"));
}

QString TLancador2019::CaminhoAtualizador() const
{
    return Procurar(QStringLiteral("FiscorAutoUpdate"));
}

bool TLancador2019::ProcessoEmExecucao(const QString& nome) const
{
    const QString procurado = NomeComparavel(nome);
    for (const InfoProcesso& p : FProcessos.Listar())
        if (NomeComparavel(p.nome) == procurado)
            return true;
    return false;
}

// Each way through ends in AbrirFiscor() or in AbrirInstaladorBaixado() taking over. FEncerrar
// records that one of them has done so, and is reset here so that a second call starts afresh.
void TLancador2019::Executar(ITelasLancador& telas)
{
    FEncerrar = false;
    try {
        const QString principal = CaminhoProgramaPrincipal();
        // When the main program is not found, VERSAO_SEM_PROGRAMA stands in for its file version,
        // so the check still runs. Failures reported through the callback are logged and do not by
        // themselves leave this method.
        const TVersaoDisponivel v = VerificarVersaoDisponivel(
            FCodigoCliente,
            principal.isEmpty() ? VERSAO_SEM_PROGRAMA : TLancador::VersaoArquivo(principal),
            Agora().date(), [this](const QString& falha) {
                RegistrarLog(QStringLiteral("verificarUltimaVersao"), falha);
            });
        // An empty answer leaves the field as it was, so a value set before Executar() survives
        // it. The address below is overwritten in every case.
        if (!v.Existe.isEmpty())
            fExisteVersaoMaisRecente = v.Existe;
        FUrlVersaoAtual = v.Url;
        // Only an exact "S" goes on to the update; an empty value or any other text opens the main
        // program at once.
        if (fExisteVersaoMaisRecente != QLatin1String("S")) {
            AbrirFiscor();
            return;
        }
        QDir().mkpath(DiretorioUpdate);
        // The installer's fixed name is the signal between two starts. While it is absent, the
        // updater is asked to fetch it and the main program opens in the same run; a later start
        // that finds the file asks the question instead.
        if (!QFileInfo::exists(DiretorioUpdate + QStringLiteral("/Fiscor_AutoUpdate.exe"))) {
            IniciarDownloadNovaVersao();
            AbrirFiscor();
            return;
        }
        telas.PerguntarAtualizacao(
            DiretorioDados(), [this] { return AbrirInstaladorBaixado(); },
            [this] { AbrirFiscor(); });
        // "&Não" and a successful "&Sim" have both set FEncerrar by now, so the main program is
        // not opened a second time after them.
        if (!FEncerrar)
            AbrirFiscor();   // a window closed without an answer counts as "&Não"
    } catch (const std::exception& e) {
        RegistrarLog(QStringLiteral("FormCreate"), QString::fromLocal8Bit(e.what()));
        Mostrar(FDialogos, TipoDialogo::Aviso,
                QStringLiteral("Não foi possível obter as informações do cliente. Servidor de "
                               "conexão com a internet não está disponível no momento. Por favor "
                               "verifique sua conexão e se a data da máquina está atualizada."));
        // A failed check does not keep the user from working: once the message has been shown, the
        // installed program is opened as usual.
        AbrirFiscor();
    }
}

void TLancador2019::AbrirFiscor()
{
    // Set before the checks, so that the early returns count as finished too. If the program is
    // missing, "&Não" shows that message once and Executar() does not come back here to repeat it.
    FEncerrar = true;
    const QString titulo = ConfiguracoesMaquina()
                               .Ler(CHAVE_2019, QStringLiteral("TituloJanelaPrincipal"))
                               .value_or(QStringLiteral("Fiscor - Versão 19.0.0"));
    // Either sign of a running copy is enough. Outside Windows JanelaAberta() answers false, so
    // the process list decides alone. A title stored in the registry replaces the built-in one,
    // which names a fixed version.
    if (JanelaAberta(titulo) || ProcessoEmExecucao(QStringLiteral("Fiscorv10.exe"))) {
        Mostrar(FDialogos, TipoDialogo::Informacao,
                QStringLiteral("O aplicativo já se encontra em execução"));
        return;
    }
    const QString caminho = CaminhoProgramaPrincipal();
    if (caminho.isEmpty()) {
        Mostrar(FDialogos, TipoDialogo::Informacao,
                QStringLiteral("Arquivo Fiscorv10%1 não localizado na pasta!").arg(EXTENSAO));
        return;
    }
    // The program gets "Fiscorv10" as its one argument. A start that fails is written to the log
    // without a message to the user.
    if (!FProgramas.Iniciar(QDir::toNativeSeparators(caminho), {QStringLiteral("Fiscorv10")}))
        RegistrarLog(
            QStringLiteral("AbrirFiscor"),
            QStringLiteral("Não foi possível iniciar %1.").arg(QDir::toNativeSeparators(caminho)));
}

void TLancador2019::IniciarDownloadNovaVersao()
{
    const QString atualizador = CaminhoAtualizador();
    if (atualizador.isEmpty()) {
        Mostrar(FDialogos, TipoDialogo::Aviso,
                QStringLiteral("FiscorAutoUpdate.exe não localizado na pasta do Fiscor.exe"));
        return;
    }
    // A lock of this name means an updater is at work. A second one would be given the same
    // destination file, so the method leaves without a message.
    if (TTravaInstancia::Existe(TRAVA_ATUALIZADOR))
        return;
    const QString destino =
        QDir::toNativeSeparators(DiretorioUpdate + QStringLiteral("/Fiscor_AutoUpdate.exe"));
    // The arguments go by position: the fixed word, the address, then the destination. The
    // destination must stay the same path that Executar() and AbrirInstaladorBaixado() look for,
    // or the finished download is never offered.
    if (!FProgramas.Iniciar(QDir::toNativeSeparators(atualizador),
                            {QStringLiteral("FiscorEXE"), FUrlVersaoAtual, destino}))
        RegistrarLog(QStringLiteral("IniciarDownloadNovaVersao"),
                     QStringLiteral("Não foi possível iniciar %1.")
                         .arg(QDir::toNativeSeparators(atualizador)));
}

bool TLancador2019::AbrirInstaladorBaixado()
{
    const QString instalador = DiretorioUpdate + QStringLiteral("/Fiscor_AutoUpdate.exe");
    if (!QFileInfo(instalador).isFile())
        return false;
    // FUrlVersaoAtual must already hold the address from this run's version check. The check comes
    // before the rename, so a file that fails it keeps its fixed name and is neither moved nor
    // started.
    const ResultadoSimples conferido =
        ConferirArquivoBaixado(QUrl(FUrlVersaoAtual), instalador, HostsPermitidosDownload());
    if (!conferido) {
        RegistrarLog(QStringLiteral("AbrirInstaladorBaixado"), conferido.Erro());
        Mostrar(
            FDialogos, TipoDialogo::Aviso,
            QStringLiteral("A atualização baixada não foi executada: %1").arg(conferido.Erro()));
        return false;
    }
    // The stamp is day, month, two-digit year and then the time, so at 14:07:09 its last six
    // digits are 140709. Renaming frees the fixed name: the next start does not offer the same
    // installer again, and a new download finds its destination free.
    const QString datado = DiretorioUpdate + QLatin1Char('/')
                           + Agora().toString(QStringLiteral("ddMMyyHHmmss"))
                           + QStringLiteral("_Fiscor_AutoUpdate.exe");
    // QFile::rename does not overwrite, so an existing file of the stamped name also ends here,
    // with the question still open.
    if (!QFile::rename(instalador, datado)) {
        RegistrarLog(QStringLiteral("AbrirInstaladorBaixado"),
                     QStringLiteral("Não foi possível renomear %1.")
                         .arg(QDir::toNativeSeparators(instalador)));
        return false;
    }
    // Where installers are not run, the file stays under its stamped name and the main program
    // opens instead. The answer is still true, so the question window closes.
    if (!EXECUTAR_INSTALADOR && !FOpcoes.FExecutarInstalador) {
        Mostrar(
            FDialogos, TipoDialogo::Informacao,
            QStringLiteral("Atualização baixada em %1.").arg(QDir::toNativeSeparators(datado)));
        AbrirFiscor();
        return true;
    }
    // Marks the run as finished, so Executar() does not open the main program beside the installer
    // that is about to replace it.
    FEncerrar = true;
    if (!FProgramas.Iniciar(QDir::toNativeSeparators(datado), {}))
        RegistrarLog(
            QStringLiteral("AbrirInstaladorBaixado"),
            QStringLiteral("Não foi possível iniciar %1.").arg(QDir::toNativeSeparators(datado)));
    return true;
}
