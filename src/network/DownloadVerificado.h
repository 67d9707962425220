#pragma once
// Downloads of programs (the installer of a new version): a file is put in place only when its
// SHA-256 is the one the manifest beside it on the server gives, and only from an address of an
// allowed host over HTTPS. A failed, cancelled or unverified download leaves the target folder
// as it was.

#include "RequisicaoHttp.h"

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The hosts downloads may come from: machine setting "SOFTWARE\Tarvel\TvFiscor\Atualizacao"
// "HostsPermitidos" (";" between hosts); when it is empty, the host of the service centre's
// address ("SOFTWARE\Tarvel\TvFiscor\CentralServico" "Endereco"). Lower case, without blanks.
QStringList HostsPermitidosDownload();

// Whether a download may come from `endereco`: https (plain http only for 127.0.0.1) on one of
// `hostsPermitidos` (letter case ignored). The failure says why, in Portuguese.
ResultadoSimples VerificarEnderecoDownload(const QUrl& endereco,
                                           const QStringList& hostsPermitidos);

// The manifest of a download: the same address with ".sha256" after its path.
QUrl EnderecoManifesto(const QUrl& endereco);

// The SHA-256 a manifest gives (the form sha256sum writes: the first word, 64 hexadecimal
// digits), as 32 bytes; empty when the text holds no such word.
QByteArray Sha256DoManifesto(const QByteArray& manifesto);

// The SHA-256 of a file on disk, as 32 bytes; empty when it cannot be read (the reason in `erro`
// when given).
QByteArray Sha256DoArquivo(const QString& arquivo, QString* erro = nullptr);

struct TOpcoesDownloadVerificado
{
    QStringList HostsPermitidos;
    // Where the body is written while it arrives, in the target's folder; empty: the target's
    // name followed by ".parcial".
    QString ArquivoTrabalho;
    // Progress per block; false cancels.
    ProgressoTransferencia Progresso;
    // The expected SHA-256 (32 bytes) when the caller knows it (a machine setting): then no
    // manifest is read. Empty: the manifest beside the address gives it.
    QByteArray Sha256Esperado;
    // Runs once the file is verified, just before it is renamed over the target (the launcher
    // moves an earlier installer aside here).
    std::function<void()> AntesDeColocar;
    int TempoConexao = 15;   // seconds
};

// Downloads `endereco` to `destino`: the address is checked, the expected hash taken from the
// options or from the manifest (status 200, its first word a SHA-256), the body streamed into the
// work file and hashed as it is written, and only a body of that hash is renamed over `destino`
// (one atomic rename). On any failure the work file is removed, `destino` is untouched, and the
// message says why.
ResultadoSimples BaixarVerificado(const QUrl& endereco, const QString& destino,
                                  const TOpcoesDownloadVerificado& opcoes);

// Whether the file `arquivo`, already on disk, is the one the manifest of `endereco` describes
// (the same address and host rules).
ResultadoSimples ConferirArquivoBaixado(const QUrl& endereco, const QString& arquivo,
                                        const QStringList& hostsPermitidos);
