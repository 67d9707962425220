// The rewrite of a declaration file in place, its old bytes kept first.

#include "TReescritaDeclaracao.h"

#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sstream>

TReescritaDeclaracao::TReescritaDeclaracao(QString pastaCopias, TIntegridade integridade)
    : FPastaCopias(std::move(pastaCopias)), FIntegridade(std::move(integridade))
{
    if (!FIntegridade)
        FIntegridade = [](const QString& cpf, const QString& xml) {
            return ExecutarBAT(cpf, xml);
        };
}

ResultadoSimples TReescritaDeclaracao::Carregar(const QString& arquivo)
{
    FArquivo = arquivo;
    FCopia.clear();
    FDocumento.reset();
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return ResultadoSimples::Falha(QStringLiteral("arquivo da declaração não encontrado (")
                                       + arquivo + QLatin1Char(')'));
    FOriginal = f.readAll();
    f.close();
    const pugi::xml_parse_result lido = FDocumento.load_buffer(
        FOriginal.constData(), size_t(FOriginal.size()), pugi::parse_full, pugi::encoding_auto);
    if (!lido || !FDocumento.document_element())
        return ResultadoSimples::Falha(QStringLiteral("arquivo inválido (")
                                       + QString::fromUtf8(lido.description()) + QLatin1Char(')'));
    FCodificacao = lido.encoding;
    return {};
}

ResultadoSimples TReescritaDeclaracao::Gravar()
{
    std::ostringstream saida;
    FDocumento.save(saida, "", pugi::format_raw, FCodificacao);
    std::string bytes = saida.str();
    // The line break after the XML declaration is outside the document: put it back as it was.
    const qsizetype fimOriginal = FOriginal.startsWith("<?xml") ? FOriginal.indexOf("?>") : -1;
    const std::size_t fimNovo =
        bytes.rfind("<?xml", 0) == 0 ? bytes.find("?>") : std::string::npos;
    if (fimOriginal >= 0 && fimNovo != std::string::npos) {
        qsizetype fimEspaco = fimOriginal + 2;
        while (fimEspaco < FOriginal.size()
               && (FOriginal[fimEspaco] == '\r' || FOriginal[fimEspaco] == '\n'))
            ++fimEspaco;
        const QByteArray quebra = FOriginal.mid(fimOriginal + 2, fimEspaco - fimOriginal - 2);
        if (!quebra.isEmpty() && bytes.compare(fimNovo + 2, 1, "<") == 0)
            bytes.insert(fimNovo + 2, quebra.constData(), std::size_t(quebra.size()));
    }

    if (!QDir().mkpath(FPastaCopias))
        return ResultadoSimples::Falha(QStringLiteral("não foi possível criar a pasta ")
                                       + FPastaCopias);
    const QString base = JuntarCaminho(
        {FPastaCopias, QFileInfo(FArquivo).fileName() + QLatin1Char('_')
                           + AgoraLocal().toString(QStringLiteral("ddMMyyyy_hhmmss"))});
    QString copia = base;
    for (int n = 2; QFileInfo::exists(copia); ++n)
        copia = base + QLatin1Char('_') + QString::number(n);
    const ResultadoSimples guardada = GravarArquivoAtomico(copia, FOriginal);
    if (!guardada)
        return guardada;
    FCopia = copia;
    return GravarArquivoAtomico(FArquivo, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

ResultadoSimples TReescritaDeclaracao::Integridade(const QString& cpf) const
{
    return FIntegridade(cpf, FArquivo);
}
