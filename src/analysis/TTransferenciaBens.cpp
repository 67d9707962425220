// The transfer of the previous year's asset values into a declaration file.

#include "TTransferenciaBens.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/RotinasProcesso.h>
#include <common/Valor.h>
#include <declaration/arquivos/TReescritaDeclaracao.h>

#include <QFileInfo>

#include <pugixml.hpp>

namespace {

const QString ROTINA = QStringLiteral("TTransferenciaBens");

QString Texto(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

}   // namespace

// The folder of the year is captured by value in the default steps, since they run long after the
// constructor has returned.
TTransferenciaBens::TTransferenciaBens(QString pastaAno, QString pastaCopias,
                                       TIntegridade integridade, TVerificacao verificacao)
    : FPastaCopias(std::move(pastaCopias)), FIntegridade(std::move(integridade)),
      FVerificacao(std::move(verificacao))
{
    if (!FIntegridade) {
        FIntegridade = [pastaAno](const QString& cpf, const QString& xml) {
            return ExecutarBAT(pastaAno, cpf, xml);
        };
        // The default check of the tool belongs to the default integrity step only. A caller that
        // passes its own step without a check gets none, and Transferir then skips that stage.
        if (!FVerificacao)
            FVerificacao = [pastaAno] { return VerificarFerramentaIntegridade(pastaAno); };
    }
}

Resultado<int> TTransferenciaBens::Transferir(const QString& cpf, const QString& arquivo)
{
    // Cleared first, so a run that stops early does not show the copy of an earlier one.
    FCopia.clear();
    auto falha = [&](const QString& causa) {
        const QString msg = QStringLiteral("Não foi possível transferir os valores: ") + causa;
        RegistrarLog(ROTINA, QStringLiteral("Transferir"), msg);
        return Resultado<int>::Falha(msg);
    };
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return falha(QStringLiteral("arquivo da declaração não encontrado (") + arquivo
                     + QLatin1Char(')'));
    // A declaration is never rewritten when its integrity file could not be made afterwards.
    if (FVerificacao) {
        const ResultadoSimples ferramenta = FVerificacao();
        if (!ferramenta)
            return Resultado<int>::Falha(ferramenta.Erro());
    }

    TReescritaDeclaracao reescrita(FPastaCopias, FIntegridade);
    const ResultadoSimples lido = reescrita.Carregar(arquivo);
    if (!lido)
        return falha(lido.Erro());

    int transferidos = 0;
    for (pugi::xml_node bens : reescrita.Raiz().children("bens")) {
        for (pugi::xml_node bem : bens.children()) {
            // Comments and text between the assets are nodes too; only elements carry values.
            if (bem.type() != pugi::node_element)
                continue;
            const pugi::xml_attribute anterior = bem.attribute("valorExercicioAnterior");
            if (!anterior || Texto(anterior).trimmed().isEmpty())
                continue;
            const pugi::xml_attribute atual = bem.attribute("valorExercicioAtual");
            // A current value other than zero is kept. This also makes a second run harmless to
            // the total: a value copied by the first is no longer zero, so it is not added again.
            if (!ConverteString(Texto(atual)).EhZero())
                continue;
            const Valor copiado = ConverteString(Texto(anterior));
            pugi::xml_attribute a = atual ? atual : bem.append_attribute("valorExercicioAtual");
            // The text is copied exactly as it stands in the file; the converted number serves
            // only the total.
            a.set_value(anterior.value());
            pugi::xml_attribute total = bens.attribute("totalExercicioAtual");
            if (!total)
                total = bens.append_attribute("totalExercicioAtual");
            // The total grows with each copied asset of its group: from 1000, assets of 200 and
            // 300 take it to 1200 and then 1500.
            const Valor novo = ConverteString(Texto(total)) + copiado;
            total.set_value(ConverteValor(novo, Arredonda::Truncar).toUtf8().constData());
            ++transferidos;
        }
    }

    const ResultadoSimples gravado = reescrita.Gravar();
    // Taken before the result is checked, so the caller can learn of the copy even when the
    // writing failed.
    FCopia = reescrita.Copia();
    if (!gravado)
        return falha(gravado.Erro());

    // Runs after the writing because it has to work on the new contents. A failure here is
    // reported although the file has already been written.
    const ResultadoSimples conf = reescrita.Integridade(cpf);
    if (!conf) {
        RegistrarLog(ROTINA, QStringLiteral("ExecutarBAT"), conf.Erro());
        return Resultado<int>::Falha(conf.Erro());
    }
    return transferidos;
}
