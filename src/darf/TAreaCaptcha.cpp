// The captcha rectangle of the bar-coded DARF.

#include "TAreaCaptcha.h"

#include <common/ArquivoConfiguracao.h>
#include <platform/ConfiguracoesMaquina.h>

#include <algorithm>
#include <utility>

TAreaCaptcha TAreaCaptcha::Ler(const QString& exercicio)
{
    TAreaCaptcha a;
    const QString chave = ChaveCaptcha(exercicio);
    for (auto& [nome, campo] : {std::pair<const char*, int*>{"L1", &a.L1},
                                {"C1", &a.C1},
                                {"L2", &a.L2},
                                {"C2", &a.C2}}) {
        const auto texto = ConfiguracoesMaquina().Ler(chave, QString::fromLatin1(nome));
        bool ok = false;
        const int v = texto ? texto->trimmed().toInt(&ok) : 0;
        if (ok)
            *campo = v;
    }
    return a;
}

ResultadoSimples TAreaCaptcha::Gravar(const QString& exercicio) const
{
    const QString chave = ChaveCaptcha(exercicio);
    for (const auto& [nome, valor] :
         {std::pair<const char*, int>{"L1", L1}, {"C1", C1}, {"L2", L2}, {"C2", C2}}) {
        if (!ConfiguracoesMaquina().Gravar(chave, QString::fromLatin1(nome),
                                           QString::number(valor)))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível gravar a área do captcha neste computador."));
    }
    return {};
}

void TAreaCaptcha::Definir(const QPoint& canto1, const QPoint& canto2)
{
    C1 = std::min(canto1.x(), canto2.x());
    C2 = std::max(canto1.x(), canto2.x());
    L1 = std::min(canto1.y(), canto2.y());
    L2 = std::max(canto1.y(), canto2.y());
}
