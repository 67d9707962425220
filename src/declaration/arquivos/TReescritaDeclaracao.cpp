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
    const std::string bytes = saida.str();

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
