// The transfer of the previous year's asset values into a declaration file.

#include "TTransferenciaBens.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <common/Valor.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <sstream>

namespace {

const QString ROTINA = QStringLiteral("TTransferenciaBens");

QString Texto(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

}   // namespace

TTransferenciaBens::TTransferenciaBens(QString pastaCopias, TIntegridade integridade,
                                       TVerificacao verificacao)
    : FPastaCopias(std::move(pastaCopias)), FIntegridade(std::move(integridade)),
      FVerificacao(std::move(verificacao))
{
    if (!FIntegridade) {
        FIntegridade = [](const QString& cpf, const QString& xml) {
            return ExecutarBAT(cpf, xml);
        };
        if (!FVerificacao)
            FVerificacao = [] { return VerificarFerramentaIntegridade(); };
    }
}

Resultado<int> TTransferenciaBens::Transferir(const QString& cpf, const QString& arquivo)
{
    FCopia.clear();
    auto falha = [&](const QString& causa) {
        const QString msg = QStringLiteral("Não foi possível transferir os valores: ") + causa;
        RegistrarLog(ROTINA, QStringLiteral("Transferir"), msg);
        return Resultado<int>::Falha(msg);
    };
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("arquivo da declaração não encontrado (") + arquivo
                     + QLatin1Char(')'));
    const QByteArray original = f.readAll();
    f.close();
    // A declaration is never rewritten when its integrity file could not be made afterwards.
    if (FVerificacao) {
        const ResultadoSimples ferramenta = FVerificacao();
        if (!ferramenta)
            return Resultado<int>::Falha(ferramenta.Erro());
    }

    pugi::xml_document doc;
    const unsigned opcoes = pugi::parse_full;
    const pugi::xml_parse_result lido = doc.load_buffer(
        original.constData(), size_t(original.size()), opcoes, pugi::encoding_auto);
    if (!lido || !doc.document_element())
        return falha(QStringLiteral("arquivo inválido (") + QString::fromUtf8(lido.description())
                     + QLatin1Char(')'));

    int transferidos = 0;
    for (pugi::xml_node bens : doc.document_element().children("bens")) {
        for (pugi::xml_node bem : bens.children()) {
            if (bem.type() != pugi::node_element)
                continue;
            const pugi::xml_attribute anterior = bem.attribute("valorExercicioAnterior");
            if (!anterior || Texto(anterior).trimmed().isEmpty())
                continue;
            const pugi::xml_attribute atual = bem.attribute("valorExercicioAtual");
            if (!ConverteString(Texto(atual)).EhZero())
                continue;
            const Valor copiado = ConverteString(Texto(anterior));
            pugi::xml_attribute a = atual ? atual : bem.append_attribute("valorExercicioAtual");
            a.set_value(anterior.value());
            pugi::xml_attribute total = bens.attribute("totalExercicioAtual");
            if (!total)
                total = bens.append_attribute("totalExercicioAtual");
            const Valor novo = ConverteString(Texto(total)) + copiado;
            total.set_value(ConverteValor(novo).toUtf8().constData());
            ++transferidos;
        }
    }

    std::ostringstream saida;
    doc.save(saida, "", pugi::format_raw, lido.encoding);
    const std::string bytes = saida.str();

    // The old bytes first, under a stamped name.
    if (!QDir().mkpath(FPastaCopias))
        return falha(QStringLiteral("não foi possível criar a pasta ") + FPastaCopias);
    const QString carimbo = AgoraLocal().toString(QStringLiteral("ddMMyyyy_hhmmss"));
    FCopia =
        JuntarCaminho({FPastaCopias, QFileInfo(arquivo).fileName() + QLatin1Char('_') + carimbo});
    const ResultadoSimples gravacao = GravarArquivoAtomico(FCopia, original);
    if (!gravacao)
        return falha(gravacao.Erro());
    const ResultadoSimples escrita =
        GravarArquivoAtomico(arquivo, QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (!escrita)
        return falha(escrita.Erro());

    const ResultadoSimples conf = FIntegridade(cpf, arquivo);
    if (!conf) {
        RegistrarLog(ROTINA, QStringLiteral("ExecutarBAT"), conf.Erro());
        return Resultado<int>::Falha(conf.Erro());
    }
    return transferidos;
}
