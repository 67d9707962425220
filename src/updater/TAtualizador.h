#pragma once
// The updater: downloads the installer of a new version for the 2019 launcher, in the
// background, into its Update folder. Its command line, the names of the files it writes, the
// verified transfer and the texts of its progress.

#include <network/RequisicaoHttp.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>
#include <QUrl>

// The two files of a transfer: the work file while it arrives, the final file once verified.
struct TArquivosAtualizacao
{
    QString Trabalho;   // "<target without extension>.tmp"
    QString Final;      // "<target without extension>.exe"
};

class TAtualizador
{
public:
    // The first argument the launcher passes; anything else is refused.
    static inline const QString ARGUMENTO_LANCADOR = QStringLiteral("FiscorEXE");
    // The single-instance lock of the updater.
    static inline const QString NOME_TRAVA = QStringLiteral("Fiscor Auto-Update");

    // `argumentos` without the program itself.
    static bool IniciadoPeloLancador(const QStringList& argumentos);
    // Argument 2, or when missing or empty the machine setting
    // "SOFTWARE\Tarvel\TvFiscor\Atualizacao" "EnderecoPadrao".
    static QString Endereco(const QStringList& argumentos);
    // Argument 3, or the setting "DestinoPadrao" of the same key.
    static QString Destino(const QStringList& argumentos);

    // The files of a target: it must be a file named "Fiscor_AutoUpdate" (any extension) in a
    // folder named "Update", with no ".." in the path; otherwise "Destino de atualização
    // inválido.".
    static Resultado<TArquivosAtualizacao> ArquivosDoDestino(const QString& destino);

    // The transfer: the address must be an allowed HTTPS one and the body the manifest's; it
    // arrives in the work file and is renamed over the final file only once verified, so a
    // failed, cancelled or unverified transfer leaves the folder as it was. Blocks: the window
    // runs it in a thread of its own.
    static ResultadoSimples BaixarArquivo(const QUrl& endereco,
                                          const TArquivosAtualizacao& arquivos,
                                          const ProgressoTransferencia& progresso);

    // "Baixando ... 3,000 MB": the amount received, in megabytes with three decimals.
    static QString TextoRecebido(qint64 bytes);
    // "Download em ... 50%", or "Download em ... " when the server announced no size.
    static QString TextoPercentual(qint64 recebidos, qint64 total);
};
