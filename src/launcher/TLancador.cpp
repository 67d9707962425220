// The launcher's start sequence and its steps.

#include "TLancador.h"

#include "CentralServico.h"
#include "IExecutorProgramas.h"
#include "IFerramentasJunctra.h"

#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <network/DownloadVerificado.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <platform/Identidade.h>
#include <platform/RaizInstalacao.h>
#include <platform/ServicoDialogos.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include <exception>

namespace {

// Root of the launcher's registry data. The customer code, the user name and the protected
// NumeroKrv are values of this key, and each exercise year has a subkey below it that leads to its
// data folder.
const QString CHAVE_PRODUTO = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor");
const QString CHAVE_ENDERECOS = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos");

#ifdef Q_OS_WIN
const QString PROGRAMA_PRINCIPAL = QStringLiteral("Fiscorv25.exe");
// On Windows the installer is run whatever FExecutarInstalador says. That option can only switch
// running on where this constant is false.
constexpr bool EXECUTAR_INSTALADOR = true;
#else
const QString PROGRAMA_PRINCIPAL = QStringLiteral("Fiscorv25");
constexpr bool EXECUTAR_INSTALADOR = false;
#endif
// The main program's one argument: its name without extension.
const QString ARGUMENTO_PRINCIPAL = QStringLiteral("Fiscorv25");
const QString INSTALADOR = QStringLiteral("Fiscor_AutoUpdate.exe");

const QString TELA = QStringLiteral("frmAutoUpdate");
const QString ROTINA_KRV = QStringLiteral("VerificarRegistroNumeroKrv");
const QString BIBLIOTECA = QStringLiteral("Tarvel.Junctra.Local.Tools.dll");
const QString TIPOS_BIBLIOTECA = QStringLiteral("Tarvel.Junctra.Local.Tools.tlb");
// VerificarCodigoCliente walks this array twice, once to stop and once to start, so both passes
// use the same order.
const QString SERVICOS_JUNCTRA[] = {
    QStringLiteral("Mob.Junctra.Local.Sender"), QStringLiteral("Mob.Junctra.Local.Receiver"),
    QStringLiteral("Mob.Junctra.Local.Health"), QStringLiteral("Mob.Junctra.Local.Api")};

const QString MSG_FORMATO = QStringLiteral(
    "Formato de data/hora do Windows inválido! Por favor, utilize o padrão Português (Brasil) "
    "DD/MM/AAAA HH:MM.");
const QString MSG_CLIENTE = QStringLiteral(
    "Não foi possível obter as informações do cliente. Servidor de conexão com a internet não "
    "está disponível no momento. Por favor verifique sua conexão e se a data da máquina está "
    "atualizada.");

void Mostrar(IServicoDialogos& dialogos, TipoDialogo tipo, const QString& texto)
{
    PedidoDialogo p;
    p.tipo = tipo;
    p.titulo = QStringLiteral("Atenção");
    p.texto = texto;
    dialogos.Mostrar(p);
}

// A field of a log line: one event, one line.
QString Campo(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

// Paths are built with "/" throughout and converted here only when they go to another program or
// into a message.
QString Nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

}   // namespace

// `dialogos`, `programas` and `junctra` are kept by reference or pointer and not owned, so they
// must outlive the launcher. Only `opcoes` is moved in.
TLancador::TLancador(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                     IFerramentasJunctra* junctra, TOpcoesLancador opcoes)
    : FDialogos(dialogos), FProgramas(programas), FJunctra(junctra), FOpcoes(std::move(opcoes))
{
    bool ok = false;
    // The text must be a whole unsigned number once trimmed: " 123 " gives 123, while an absent
    // value, "12a", "-5" or a number beyond 32 bits clears `ok` and leaves the code at 0.
    const uint codigo = ConfiguracoesMaquina()
                            .Ler(CHAVE_PRODUTO, QStringLiteral("CodigoCliente"))
                            .value_or(QString())
                            .trimmed()
                            .toUInt(&ok);
    FCodigoCliente = ok ? codigo : 0;
    // With no exercise year known yet this gives the install root, so log lines written before
    // VerificarAmbiente already have a folder.
    FDiretorioDadosAno = DiretorioDadosDoExercicio(QString());
}

QDateTime TLancador::Agora() const
{
    return FOpcoes.FRelogio ? FOpcoes.FRelogio() : AgoraLocal();
}

// Blocks the calling thread when no FPausa is given. Tests can supply one to avoid the real waits.
void TLancador::Pausar(int ms) const
{
    if (FOpcoes.FPausa)
        FOpcoes.FPausa(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

QString TLancador::PastaLancador() const
{
    return FOpcoes.FPastaLancador.isEmpty() ? QCoreApplication::applicationDirPath()
                                            : FOpcoes.FPastaLancador;
}

// Runs the steps in a fixed order: environment check, Update folder, version query, Junctra
// registry, then one program start. FEncerrar carries the outcome between the steps, since
// AbrirFiscor, a started installer and a missing main program all set it. The address of `telas`
// stays in FTelas after the return, so the object must also outlive any later download made
// through this launcher.
void TLancador::Executar(ITelasLancador& telas)
{
    FTelas = &telas;
    FEncerrar = false;
    // A missing configuration file is what marks a first start. The slides do not change the rest
    // of the sequence.
    if (!QFileInfo::exists(CaminhoFiscorCFG()))
        telas.MostrarBoasVindas();

    bool formatoValido = false;
    try {
        formatoValido = VerificarAmbiente();
    } catch (const std::exception&) {
        // An exception during the check is handled like a clock format that fails it: the user
        // gets the format message and no program starts.
        formatoValido = false;
    }
    // VerificarAmbiente returns false both for a missing main program and for a bad format.
    // FEncerrar tells them apart: when it is set, the message was already shown and the format
    // message must not follow.
    if (FEncerrar)
        return;
    if (!formatoValido) {
        Mostrar(FDialogos, TipoDialogo::Informacao, MSG_FORMATO);
        const QString ajuda = ConfiguracoesMaquina()
                                  .Ler(CHAVE_ENDERECOS, QStringLiteral("AjudaFormatoData"))
                                  .value_or(QString())
                                  .trimmed();
        // The help page is optional. Without a configured address only the message appears.
        if (!ajuda.isEmpty())
            FDialogos.AbrirEndereco(QUrl(ajuda));
        FEncerrar = true;
        return;
    }

    // Must come before the check for an earlier installer below, which joins
    // DiretorioCompletoUpdate and ExeAplicacao_Update into a path.
    CarregaVariaveisglobais();
    try {
        verificarUltimaVersao();
        VerificarRegistroNumeroKrv();
        // Only an exact "S" leads to an update. "N", or the empty text left when the service gave
        // no usable answer, starts the installed program at once.
        if (fExisteVersaoMaisRecente != QLatin1String("S")) {
            AbrirFiscor();
            return;
        }
        // An installer left in the Update folder by an earlier start means the user is asked
        // first. Without one the download begins unasked. The old file only triggers the question:
        // a "&Sim" downloads again and runs the newly verified file, not this one.
        if (QFileInfo::exists(DiretorioCompletoUpdate + ExeAplicacao_Update)) {
            telas.PerguntarAtualizacao(
                FDiretorioDadosAno,
                [this] {
                    // The answer decides whether the question window closes. A started installer
                    // closes it, a download that is kept but not run closes it after the main
                    // program is started, and a failed update returns false so that the user can
                    // choose again.
                    switch (AbrirFiscorUpdateExe()) {
                    case EAtualizacao::InstaladorIniciado: return true;
                    case EAtualizacao::Baixada: AbrirFiscor(); return true;
                    case EAtualizacao::NaoBaixada: return false;
                    }
                    return false;
                },
                [this] { AbrirFiscor(); });
            // A window closed without an answer counts as "&Não".
            if (!FEncerrar)
                AbrirFiscor();
            return;
        }
        // A started installer must be the last step, so the main program is not opened beside it.
        // Both other results fall through to AbrirFiscor.
        if (AbrirFiscorUpdateExe() == EAtualizacao::InstaladorIniciado)
            return;
        AbrirFiscor();
    } catch (const std::exception& e) {
        // A failure in the update or Junctra steps does not keep the office from working: it is
        // logged, the user is warned, and the installed version is started all the same.
        RegistrarLogLancador(TELA, QStringLiteral("FormCreate"), QString::fromLocal8Bit(e.what()));
        Mostrar(FDialogos, TipoDialogo::Aviso, MSG_CLIENTE);
        AbrirFiscor();
    }
}

QString TLancador::CaminhoProgramaPrincipal() const
{
    QStringList candidatos = {RaizInstalacao() + QLatin1Char('/') + PROGRAMA_PRINCIPAL};
#ifndef Q_OS_WIN
    // The build's bin/ holds the launcher and the main program side by side.
    candidatos.append(PastaLancador() + QLatin1Char('/') + PROGRAMA_PRINCIPAL);
#endif
    // The first candidate that is a regular file wins, so the install root has priority over the
    // launcher's folder. A directory of the same name does not count. The search is repeated on
    // each call, so the answer follows changes on disk.
    for (const QString& c : candidatos)
        if (QFileInfo(c).isFile())
            return c;
    return {};
}

QString TLancador::NomeProgramaPrincipal() const
{
    return CaminhoProgramaPrincipal().isEmpty() ? QString() : PROGRAMA_PRINCIPAL;
}

QString TLancador::VersaoProgramaPrincipal() const
{
    const QString caminho = CaminhoProgramaPrincipal();
    if (caminho.isEmpty())
        return VERSAO_SEM_PROGRAMA;
    return FOpcoes.FVersaoArquivo ? FOpcoes.FVersaoArquivo(caminho) : VersaoArquivo(caminho);
}

QString TLancador::VersaoArquivo(const QString& arquivo)
{
    QString versao = VersaoDoArquivo(arquivo);
#ifndef Q_OS_WIN
    if (versao.isEmpty() && QFileInfo(arquivo).isFile())
        versao = VersaoDoArquivo(QCoreApplication::applicationFilePath());
#endif
    return versao.isEmpty() ? QStringLiteral("1.0.0.0") : versao;
}

// The order matters: the exercise year is worked out from the main program's version, and the data
// folder from that year. Once FDiretorioDadosAno is set, the log lines of this run go to the
// year's folder instead of the install root.
bool TLancador::VerificarAmbiente()
{
    if (NomeProgramaPrincipal().isEmpty()) {
        Mostrar(FDialogos, TipoDialogo::Informacao,
                QStringLiteral("Arquivo %1 não localizado na pasta!").arg(PROGRAMA_PRINCIPAL));
        FEncerrar = true;
        return false;
    }
    const QDateTime agora = Agora();
    FExercicio = ExercicioDaVersao(VersaoProgramaPrincipal(), agora.date());
    FDiretorioDadosAno = DiretorioDadosDoExercicio(FExercicio);

    const QString formato = FOpcoes.FFormatoHora ? FOpcoes.FFormatoHora() : FormatoHoraSistema();
    // Formats the current time and looks for letters in the result. At 14:05, "HH:mm" gives
    // "14:05" and passes, while a 12-hour format that gives "2:05 PM" fails.
    return SemLetras(QLocale::system().toString(agora.time(), formato));
}

void TLancador::CarregaVariaveisglobais()
{
    // The ending "/" is part of the value, because the other methods append file names to it
    // directly.
    DiretorioCompletoUpdate = PastaLancador() + QStringLiteral("/Update/");
    ExeAplicacao_Update = INSTALADOR;
    if (!QFileInfo(DiretorioCompletoUpdate).isDir())
        QDir().mkpath(DiretorioCompletoUpdate);
}

void TLancador::verificarUltimaVersao()
{
    // The service centre is given the customer code, the installed version and today's date. The
    // callback writes a reported failure to the log under this routine's name.
    const TVersaoDisponivel v = VerificarVersaoDisponivel(
        FCodigoCliente, VersaoProgramaPrincipal(), Agora().date(), [this](const QString& falha) {
            RegistrarLogLancador(TELA, QStringLiteral("verificarUltimaVersao"), falha);
        });
    if (v.Existe.isEmpty())
        return;   // the service did not say "OK": the field stays as it was
    fExisteVersaoMaisRecente = v.Existe;
    // The number and address are replaced only together with an "S". With another answer they keep
    // their earlier values, so they are meaningful only while fExisteVersaoMaisRecente is "S".
    if (v.Existe == QLatin1String("S")) {
        FVersaoAtual = v.Versao;
        FUrlVersaoAtual = v.Url;
    }
}

void TLancador::DefinirVersaoAtual(const QString& xmlDinamico)
{
    // Both fields are emptied before the answer is read, so an exception while reading cannot
    // leave an older version's address behind.
    FVersaoAtual.clear();
    FUrlVersaoAtual.clear();
    const TInfoVersao info = LerInfoVersao(xmlDinamico, Agora().date());
    FVersaoAtual = info.Versao;
    FUrlVersaoAtual = info.Url;
}

void TLancador::VerificarRegistroNumeroKrv()
{
    RegistrarLogLancador(
        TELA, ROTINA_KRV,
        QStringLiteral("Inicio da verificação do registro NumeroKrv para Junctra."));
    if (!FJunctra) {
        RegistrarLogLancador(
            TELA, ROTINA_KRV,
            QStringLiteral("Ferramentas locais do Junctra disponíveis apenas no Windows."));
    } else {
        // The library is put in place and registered first, because VerificarCodigoCliente then
        // makes its calls through FJunctra.
        VerificarBibliotecaJunctra();
        VerificarCodigoCliente();
    }
    RegistrarLogLancador(TELA, ROTINA_KRV,
                         QStringLiteral("Fim da verificação do registro NumeroKrv para Junctra."));
}

void TLancador::VerificarBibliotecaJunctra()
{
    auto log = [this](const QString& m) { RegistrarLogLancador(TELA, ROTINA_KRV, m); };
    const bool w64 = Windows64Bits();
    const QString windows =
        FOpcoes.FPastaWindows.isEmpty() ? QStringLiteral("C:/Windows") : FOpcoes.FPastaWindows;
    // A configured folder wins over both defaults. Otherwise 64-bit Windows uses the folder for
    // 32-bit programs, in line with SysWOW64 below, which holds the 32-bit libraries there.
    const QString programas = !FOpcoes.FPastaProgramas.isEmpty() ? FOpcoes.FPastaProgramas
                              : w64 ? QStringLiteral("C:/Program Files (x86)")
                                    : QStringLiteral("C:/Program Files");
    const QString pasta =
        windows + (w64 ? QStringLiteral("/SysWOW64") : QStringLiteral("/System32"));
    const QString pastaProduto =
        programas + QStringLiteral("/Merrin Oskand/Mob.Junctra.Local/Mob.Junctra.Local.Receiver");
    const QString copiaProduto = pastaProduto + QLatin1Char('/') + BIBLIOTECA;
    const QString biblioteca = pasta + QLatin1Char('/') + BIBLIOTECA;
    const QString p = Nativo(pasta) + QLatin1Char('\\');

    log(w64 ? QStringLiteral("Passo 1: Sistema 64 Bits identificado.")
            : QStringLiteral("Passo 1: Sistema 32 Bits identificado."));
    log(w64 ? QStringLiteral("Passo 2: Verificação do arquivo Tarvel.Junctra.Local.Tools.dll.")
            : QStringLiteral(
                "Passo 2: Verifica existencia do arquivo Tarvel.Junctra.Local.Tools.dll."));
    // The library is copied from the product's folder only when it is absent here. A copy already
    // in place is left alone, whatever its version.
    if (!QFileInfo::exists(biblioteca)) {
        log(QStringLiteral("Passo 2.1: O arquivo %1 não foi encontrada na pasta %2.")
                .arg(BIBLIOTECA, p));
        if (QFileInfo::exists(copiaProduto)) {
            log(QStringLiteral("Passo 2.2: Inicio da copia do arquivo %1 na pasta do %2.")
                    .arg(BIBLIOTECA, p));
            if (QFile::copy(copiaProduto, biblioteca))   // never over an existing file
                log(QStringLiteral("Passo 2.2.1: Arquivo %1 foi copiado para o diretório %2.")
                        .arg(BIBLIOTECA, p));
            log(QStringLiteral("Passo 2.2: Fim da copia do arquivo %1 na pasta do %2.")
                    .arg(BIBLIOTECA, p));
        } else {
            log(QStringLiteral("Passo 2: ERRO - O arquivo %1 não foi encontrado na pasta %2.")
                    .arg(BIBLIOTECA, Nativo(pastaProduto) + QLatin1Char('\\')));
        }
    }
    log(w64 ? QStringLiteral("Passo 3: Verifica se o arquivo Tarvel.Junctra.Local.Tools.dll está "
                             "registrada no Windows.")
            : QStringLiteral(
                "Passo 3: Verifica registro do arquivo Tarvel.Junctra.Local.Tools.dll no "
                "Windows."));
    // The type library serves as the sign that registration was done, because RegAsm writes it
    // through the /tlb option. While the file exists, later starts skip this step and its pause.
    if (!QFileInfo::exists(pasta + QLatin1Char('/') + TIPOS_BIBLIOTECA)) {
        // The registration tool by its full path, the library and its type library by theirs,
        // run in the library's folder: no file of another folder can stand in for them.
        const QString regasm =
            windows + QStringLiteral("/Microsoft.NET/Framework/v4.0.30319/RegAsm.exe");
        const bool iniciado = FProgramas.Iniciar(
            Nativo(regasm),
            {Nativo(biblioteca), QStringLiteral("/codebase"),
             QStringLiteral("/tlb:") + Nativo(pasta + QLatin1Char('/') + TIPOS_BIBLIOTECA)},
            pasta);
        if (!iniciado)
            log(QStringLiteral("ERRO: Ocorreu um erro no processo de verificação da DLL "
                               "(Tarvel.Junctra.Local.Tools.dll). Detalhe: ")
                + QStringLiteral("%1 não pôde ser iniciado.").arg(Nativo(regasm)));
        // Iniciar does not wait for the program, so this pause gives RegAsm time to finish before
        // the customer code step uses the library.
        Pausar(2000);
        log(w64 ? QStringLiteral(
                "Passo 3.1: DLL (Tarvel.Junctra.Local.Tools.dll) registrada com sucesso.")
                : QStringLiteral("Passo 3.1: O arquivo Tarvel.Junctra.Local.Tools.dll foi "
                                 "registrada com sucesso."));
    }
}

// Compares the stored code, once unprotected, with the configured one and writes only when they
// differ. Each failed call to the tools is logged and ends the method, so the services are
// restarted only after a successful write.
void TLancador::VerificarCodigoCliente()
{
    auto log = [this](const QString& m) { RegistrarLogLancador(TELA, ROTINA_KRV, m); };
    // Returns nothing, which lets `return erro(...)` log the cause and leave the method in one
    // statement.
    auto erro = [&](const QString& causa) {
        log(QStringLiteral("ERRO: Ocorreu um erro no processo de verificação da Chave no "
                           "Registro do Windows. Detalhe: ")
            + causa);
    };
    log(QStringLiteral("Passo 4: Verifica chave com o NumeroKrv no registro do Windows."));
    const QString codigo = QString::number(FCodigoCliente);
    const QString nome = QStringLiteral("NumeroKrv");
    const Resultado<QString> armazenado = FJunctra->Ler(CHAVE_PRODUTO, nome);
    if (!armazenado)
        return erro(armazenado.Erro());
    QString atual;
    // An absent value is not an error. It skips Desproteger and leaves `atual` empty, which can
    // never equal `codigo` because a number has at least one digit, so the first code gets
    // written.
    if (!armazenado.Valor().isEmpty()) {
        const Resultado<QString> aberto = FJunctra->Desproteger(armazenado.Valor());
        if (!aberto)
            return erro(aberto.Erro());
        atual = aberto.Valor();
    }
    // Comparing the plain texts avoids a registry write and a service restart on each start when
    // the code has not changed.
    if (atual == codigo)
        return;
    const Resultado<QString> protegido = FJunctra->Proteger(codigo);
    if (!protegido)
        return erro(protegido.Erro());
    const ResultadoSimples gravado = FJunctra->Gravar(CHAVE_PRODUTO, nome, protegido.Valor());
    if (!gravado)
        return erro(gravado.Erro());
    log(QStringLiteral("Passo 4.1: A chave com o NumeroKrv foi registrada no Windows."));
    log(QStringLiteral("Passo 5: Reinicia serviços do Junctra."));
    const QString net = Nativo(
        (FOpcoes.FPastaWindows.isEmpty() ? QStringLiteral("C:/Windows") : FOpcoes.FPastaWindows)
        + QStringLiteral("/System32/net.exe"));
    // The commands run without being waited for, so all four stops are issued first and share one
    // pause. Starting a service right after its own stop command could reach it while it is still
    // running.
    for (const QString& servico : SERVICOS_JUNCTRA)
        FProgramas.Iniciar(net, {QStringLiteral("stop"), servico});
    Pausar(2000);
    for (const QString& servico : SERVICOS_JUNCTRA)
        FProgramas.Iniciar(net, {QStringLiteral("start"), servico});
}

// FEncerrar is set only when the installer really starts. After Baixada or NaoBaixada it is still
// the caller's task to start the main program.
TLancador::EAtualizacao TLancador::AbrirFiscorUpdateExe()
{
    // The download has to be the first operand, because it is what fills FInstaladorVerificado.
    // The second checks that the verified file is still on disk before it is used.
    if (BaixarNovaVersao(FUrlVersaoAtual) && QFileInfo(FInstaladorVerificado).isFile()) {
        // Never true on Windows. Elsewhere the file is only kept and its path shown, unless
        // FExecutarInstalador asks for it to be run.
        if (!EXECUTAR_INSTALADOR && !FOpcoes.FExecutarInstalador) {
            Mostrar(
                FDialogos, TipoDialogo::Informacao,
                QStringLiteral("Atualização baixada em %1.").arg(Nativo(FInstaladorVerificado)));
            return EAtualizacao::Baixada;
        }
        if (FProgramas.Iniciar(Nativo(FInstaladorVerificado), {})) {
            FEncerrar = true;
            return EAtualizacao::InstaladorIniciado;
        }
        RegistrarLogLancador(
            TELA, QStringLiteral("AbrirFiscorUpdateExe"),
            QStringLiteral("Não foi possível iniciar %1.").arg(Nativo(FInstaladorVerificado)));
    }
    Mostrar(FDialogos, TipoDialogo::Aviso,
            QStringLiteral("FiscorAutoUpdate.exe não localizado na pasta do Fiscor.exe"));
    return EAtualizacao::NaoBaixada;
}

// FInstaladorVerificado is emptied at the start and filled only after success, so a failed
// download cannot leave the path of an earlier one to be run.
ResultadoSimples TLancador::BaixarNovaVersao(const QString& url)
{
    FInstaladorVerificado.clear();
    // Allows a call without the start sequence, when the Update folder has not been worked out
    // yet.
    if (DiretorioCompletoUpdate.isEmpty())
        CarregaVariaveisglobais();
    const QString destino = DiretorioCompletoUpdate + ExeAplicacao_Update;
    TOpcoesDownloadVerificado opcoes;
    opcoes.HostsPermitidos = HostsPermitidosDownload();
    // The byte counts are not used. The callback only keeps the windows responsive, and FTelas is
    // still null when no Executar came before.
    opcoes.Progresso = [this](qint64, qint64) {
        if (FTelas)
            FTelas->ManterVivo();
        return true;
    };
    // `destino` is captured by reference, so this callback is valid only while BaixarNovaVersao is
    // running.
    opcoes.AntesDeColocar = [this, &destino] {
        // The earlier download stays in the folder under its time stamp.
        if (!QFileInfo::exists(destino))
            return;
        // On 5 March 2026 at 14:07:09 the earlier file becomes
        // "050326140709_Fiscor_AutoUpdate.exe". The stamp keeps successive downloads from taking
        // each other's name.
        const QString datado = DiretorioCompletoUpdate
                               + Agora().toString(QStringLiteral("ddMMyyHHmmss"))
                               + QStringLiteral("_Fiscor_AutoUpdate.exe");
        if (!QFile::rename(destino, datado))
            RegistrarLogLancador(TELA, QStringLiteral("BaixarNovaVersao"),
                                 QStringLiteral("Não foi possível renomear %1 para %2.")
                                     .arg(Nativo(destino), Nativo(datado)));
    };
    const ResultadoSimples r = BaixarVerificado(QUrl(url), destino, opcoes);
    if (!r)
        RegistrarLogLancador(TELA, QStringLiteral("BaixarNovaVersao"), r.Erro());
    else
        FInstaladorVerificado = destino;
    return r;
}

void TLancador::AbrirFiscor()
{
    // Set before anything can fail, so the launcher's work ends even when the program is missing
    // or does not start. Executar also relies on it after the question window, to avoid starting
    // the program a second time.
    FEncerrar = true;
    const QString caminho = CaminhoProgramaPrincipal();
    if (caminho.isEmpty()) {
        Mostrar(FDialogos, TipoDialogo::Informacao,
                QStringLiteral("Arquivo %1 não localizado na pasta!").arg(PROGRAMA_PRINCIPAL));
        return;
    }
    if (!FProgramas.Iniciar(Nativo(caminho), {ARGUMENTO_PRINCIPAL}))
        RegistrarLogLancador(TELA, QStringLiteral("AbrirFiscor"),
                             QStringLiteral("Não foi possível iniciar %1.").arg(Nativo(caminho)));
}

void TLancador::RegistrarLogLancador(const QString& tela, const QString& rotina,
                                     const QString& mensagem) const
{
    // Uses the current data folder, so the same call can write to the install root early in a run
    // and to the exercise year's folder later.
    RegistrarLogLancador(FDiretorioDadosAno, Agora(), tela, rotina, mensagem);
}

void TLancador::RegistrarLogLancador(const QString& pastaDados, const QDateTime& agora,
                                     const QString& tela, const QString& rotina,
                                     const QString& mensagem)
{
    // Fields are separated and closed by "|", as in
    // "20260305140709|user|machine|screen|routine|message|". Campo turns line breaks inside a
    // field into spaces, so each event stays on one line.
    const QString linha = agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|')
                          + Campo(UsuarioRegistro()) + QLatin1Char('|')
                          + Campo(NomeMaquinaSistema()) + QLatin1Char('|') + Campo(tela)
                          + QLatin1Char('|') + Campo(rotina) + QLatin1Char('|') + Campo(mensagem)
                          + QStringLiteral("|\r\n");
    const QString pasta = pastaDados + QStringLiteral("/Log");
    QDir().mkpath(pasta);
    // The file name takes its day from the same `agora` as the line's stamp, so a line written
    // around midnight lands in the file of its own date.
    QFile f(pasta + QStringLiteral("/FSC") + agora.toString(QStringLiteral("yyyyMMdd"))
            + QStringLiteral(".log"));
    // The file is opened without text translation, so the "\r\n" is written as it stands on each
    // platform. If it cannot be opened the line is dropped, and logging does not interrupt the
    // start.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(CodificarLog(linha));
}

QString TLancador::UsuarioRegistro()
{
    return ConfiguracoesMaquina()
        .Ler(CHAVE_PRODUTO, QStringLiteral("Usuario"))
        .value_or(QString());
}

// Only A-Z and a-z count. Digits, separators, accented letters and an empty text all pass.
bool TLancador::SemLetras(const QString& texto)
{
    for (const QChar c : texto)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return false;
    return true;
}

QString TLancador::FormatoHoraSistema()
{
    // Qt's long format ends with the time zone ("HH:mm:ss t"); the zone's letters are not the
    // clock's. Quoted literals stay as they are.
    const QString formato = QLocale::system().timeFormat(QLocale::LongFormat);
    QString r;
    bool citado = false;
    for (const QChar c : formato) {
        // The quotes are copied to the result as well, so the text between them is still read as a
        // literal when the format is used. A doubled quote flips the state twice and leaves it
        // unchanged.
        if (c == u'\'')
            citado = !citado;
        // Drops each unquoted "t", however many follow one another. "HH:mm:ss t" becomes "HH:mm:ss
        // " here, and the final trim removes the space left behind.
        if (!citado && c == u't')
            continue;
        r += c;
    }
    return r.trimmed();
}

QString TLancador::ExercicioDaVersao(const QString& versao, const QDate& hoje)
{
    // The century comes from the clock and the year within it from the version, so an installed
    // version keeps its exercise year after the calendar year changes.
    return QString::number(hoje.year()).left(2) + versao.left(2);
}

QString TLancador::DiretorioDadosDoExercicio(const QString& exercicio)
{
    if (!exercicio.isEmpty()) {
        // For "2025" the key read is "SOFTWARE\Tarvel\TvFiscor\2025\DIR_P". A missing or blank
        // value falls through to the install root.
        const QString dir =
            ConfiguracoesMaquina()
                .Ler(CHAVE_PRODUTO + QLatin1Char('\\') + exercicio + QStringLiteral("\\DIR_P"),
                     QString())
                .value_or(QString())
                .trimmed();
        // Gives Qt's form of the path without an ending separator, so callers can append "/Log".
        // On Windows "D:\Dados\2025\" becomes "D:/Dados/2025".
        if (!dir.isEmpty())
            return QDir::cleanPath(QDir::fromNativeSeparators(dir));
    }
    return RaizInstalacao();
}

bool TLancador::Windows64Bits()
{
#ifdef Q_OS_WIN
    // The system's architecture, whatever this program's own.
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
#else
    return false;
#endif
}
