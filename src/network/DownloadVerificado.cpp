// Verified downloads: allowed hosts, the SHA-256 manifest, a work file renamed into place only
// when its hash matches.

#include "DownloadVerificado.h"

#include <platform/ConfiguracoesMaquina.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// Fetches a file and puts it at its destination only after its SHA-256 matches the expected one.
// BaixarVerificado checks the address, obtains the expected hash from the options or from the
// manifest beside the file, receives into a work file, compares, runs the caller's hook and
// renames. ConferirArquivoBaixado applies the same address check and manifest to a file already on
// disk. The address check comes first in both, so a refused host is never contacted. The allowed
// hosts are passed in by the caller; HostsPermitidosDownload builds such a list from the machine
// settings.
const QString CHAVE_ATUALIZACAO = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Atualizacao");
const QString CHAVE_CENTRAL = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico");

// A manifest is one line; anything much longer is not one.
constexpr qsizetype TAMANHO_MAXIMO_MANIFESTO = 4096;
constexpr int TEMPO_LIMITE_MANIFESTO = 30;   // seconds

std::filesystem::path Caminho(const QString& arquivo)
{
#ifdef Q_OS_WIN
    // The wide string keeps characters outside the ANSI code page; the other branch uses the byte
    // encoding Qt itself uses for file names.
    return std::filesystem::path(arquivo.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(arquivo).toStdString());
#endif
}

// Renames `de` over `para` in one step (an older `para` is replaced, never removed first).
ResultadoSimples Colocar(const QString& de, const QString& para)
{
    std::error_code erro;
    // The error_code overload returns the failure instead of throwing, so the caller still gets to
    // remove the work file.
    std::filesystem::rename(Caminho(de), Caminho(para), erro);
    if (erro)
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível colocar o arquivo baixado em %1 (%2).")
                .arg(para, QString::fromLocal8Bit(erro.message())));
    return {};
}

// The expected hash from the manifest of `endereco`.
Resultado<QByteArray> LerManifesto(const QUrl& endereco, int tempoConexao)
{
    const QUrl manifesto = EnderecoManifesto(endereco);
    RequisicaoHttp http;
    http.DefinirTempoConexao(tempoConexao);
    http.DefinirTempoLimite(TEMPO_LIMITE_MANIFESTO);
    const Resultado<RespostaHttp> r = http.Get(manifesto);
    if (!r)
        return Resultado<QByteArray>::Falha(r.Erro());
    const QString onde = RequisicaoHttp::Descrever(manifesto);
    if (r.Valor().status != 200)
        return Resultado<QByteArray>::Falha(
            QStringLiteral("Manifesto de verificação indisponível em %1 (código %2).")
                .arg(onde)
                .arg(r.Valor().status));
    // An oversized body becomes an empty hash without being parsed, and so ends in the same
    // "inválido" failure as a malformed one.
    const QByteArray hash = r.Valor().corpo.size() > TAMANHO_MAXIMO_MANIFESTO
                                ? QByteArray()
                                : Sha256DoManifesto(r.Valor().corpo);
    if (hash.isEmpty())
        return Resultado<QByteArray>::Falha(
            QStringLiteral("Manifesto de verificação inválido em %1.").arg(onde));
    return hash;
}

}   // namespace

QStringList HostsPermitidosDownload()
{
    QStringList hosts;
    const QString lista = ConfiguracoesMaquina()
                              .Ler(CHAVE_ATUALIZACAO, QStringLiteral("HostsPermitidos"))
                              .value_or(QString());
    for (const QString& h : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only parts of zero length, so " A.com ; ;b.com" still yields a
        // blank one; trimming and testing again leaves "a.com" and "b.com".
        const QString host = h.trimmed().toLower();
        if (!host.isEmpty())
            hosts.append(host);
    }
    // The central server's host stands in only when the setting names no host at all. With neither
    // present the list stays empty, and VerificarEnderecoDownload then refuses every address.
    if (hosts.isEmpty()) {
        const QUrl central(ConfiguracoesMaquina()
                               .Ler(CHAVE_CENTRAL, QStringLiteral("Endereco"))
                               .value_or(QString())
                               .trimmed());
        if (central.isValid() && !central.host().isEmpty())
            hosts.append(central.host().toLower());
    }
    return hosts;
}

ResultadoSimples VerificarEnderecoDownload(const QUrl& endereco,
                                           const QStringList& hostsPermitidos)
{
    const QString esquema = endereco.scheme().toLower();
    const QString host = endereco.host().toLower();
    if (!endereco.isValid() || host.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("Endereço de download inválido."));
    const bool local = host == QLatin1String("127.0.0.1");
    if (esquema != QLatin1String("https") && !(esquema == QLatin1String("http") && local))
        return ResultadoSimples::Falha(
            QStringLiteral("Endereço de download recusado: %1 não usa HTTPS.").arg(host));
    // The whole name has to match: an entry "exemplo.com" does not cover "dl.exemplo.com", which
    // needs its own entry.
    for (const QString& permitido : hostsPermitidos)
        if (permitido.compare(host, Qt::CaseInsensitive) == 0)
            return {};
    return ResultadoSimples::Falha(
        QStringLiteral("Endereço de download recusado: %1 não é um servidor permitido.")
            .arg(host));
}

QUrl EnderecoManifesto(const QUrl& endereco)
{
    QUrl manifesto = endereco;
    // Only the path grows, so a query is kept: "/a.zip?v=2" becomes "/a.zip.sha256?v=2".
    manifesto.setPath(endereco.path() + QStringLiteral(".sha256"));
    return manifesto;
}

QByteArray Sha256DoManifesto(const QByteArray& manifesto)
{
    // Takes the first word, so both a bare hash and a "hash  filename" line are accepted. An empty
    // manifest gives an empty word, which the length test rejects.
    const QByteArray palavra = manifesto.simplified().split(' ').value(0);
    if (palavra.size() != 64)
        return {};
    // fromHex skips characters that are not hex digits, so without this test a damaged word would
    // become a shorter hash instead of a rejection.
    for (const char c : palavra)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return {};
    // The 64 digits become 32 raw bytes, which makes upper and lower case in the manifest equal
    // when compared.
    return QByteArray::fromHex(palavra);
}

QByteArray Sha256DoArquivo(const QString& arquivo, QString* erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device through to its end in pieces, so a large file is not held in memory. An
    // empty file still has a 32-byte digest, so an empty result from this function means a
    // failure.
    if (!hash.addData(&f)) {
        if (erro)
            *erro = f.errorString();
        return {};
    }
    return hash.result();
}

ResultadoSimples BaixarVerificado(const QUrl& endereco, const QString& destino,
                                  const TOpcoesDownloadVerificado& opcoes)
{
    const ResultadoSimples permitido = VerificarEnderecoDownload(endereco, opcoes.HostsPermitidos);
    if (!permitido)
        return permitido;
    const bool configurado = !opcoes.Sha256Esperado.isEmpty();
    // The configured hash is raw bytes, 32 of them, not the 64-digit text form.
    if (configurado && opcoes.Sha256Esperado.size() != 32)
        return ResultadoSimples::Falha(QStringLiteral("SHA-256 esperado inválido."));
    // Settled before the file is requested, so a missing or malformed manifest fails without the
    // download. A configured hash skips the manifest request altogether.
    const Resultado<QByteArray> esperado = configurado
                                               ? Resultado<QByteArray>(opcoes.Sha256Esperado)
                                               : LerManifesto(endereco, opcoes.TempoConexao);
    if (!esperado)
        return ResultadoSimples::Falha(esperado.Erro());

    // By default the work file sits in the destination's own folder, which keeps the final rename
    // within one volume.
    const QString trabalho = opcoes.ArquivoTrabalho.isEmpty()
                                 ? destino + QStringLiteral(".parcial")
                                 : opcoes.ArquivoTrabalho;
    RequisicaoHttp http;
    http.DefinirTempoConexao(opcoes.TempoConexao);
    const Resultado<ArquivoRecebido> recebido =
        http.BaixarParaArquivo(endereco, trabalho, opcoes.Progresso);
    if (!recebido)
        return ResultadoSimples::Falha(recebido.Erro());   // the work file is already gone
    // Uses the hash returned with the received file, so the work file is not read a second time.
    if (recebido.Valor().sha256 != esperado.Valor()) {
        QFile::remove(trabalho);
        return ResultadoSimples::Falha(
            QStringLiteral("O arquivo baixado de %1 não confere com %2; foi descartado.")
                .arg(RequisicaoHttp::Descrever(endereco),
                     configurado ? QStringLiteral("o SHA-256 configurado")
                                 : QStringLiteral("o manifesto de verificação")));
    }
    // Runs only for a file that matched, while whatever was at the destination is still in place.
    // The rename can still fail afterwards, so the hook must not take the new file as installed.
    if (opcoes.AntesDeColocar)
        opcoes.AntesDeColocar();
    const ResultadoSimples colocado = Colocar(trabalho, destino);
    // A file that could not be placed is not kept; the failure goes back to the caller.
    if (!colocado)
        QFile::remove(trabalho);
    return colocado;
}

ResultadoSimples ConferirArquivoBaixado(const QUrl& endereco, const QString& arquivo,
                                        const QStringList& hostsPermitidos)
{
    const ResultadoSimples permitido = VerificarEnderecoDownload(endereco, hostsPermitidos);
    if (!permitido)
        return permitido;
    // There are no options here to carry a connection time, so it is fixed at 15 seconds.
    const Resultado<QByteArray> esperado = LerManifesto(endereco, 15);
    if (!esperado)
        return ResultadoSimples::Falha(esperado.Erro());
    QString erro;
    const QByteArray hash = Sha256DoArquivo(arquivo, &erro);
    if (hash.isEmpty())
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível ler %1: %2.").arg(arquivo, erro));
    // A mismatch is only reported: unlike BaixarVerificado with its work file, this leaves the
    // file on disk for the caller to deal with.
    if (hash != esperado.Valor())
        return ResultadoSimples::Falha(
            QStringLiteral("O arquivo %1 não confere com o manifesto de verificação.")
                .arg(QFileInfo(arquivo).fileName()));
    return {};
}
