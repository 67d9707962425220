// The machine settings' secrets in the user's vault.

#include "SegredosConfiguracao.h"

#include "Log.h"

#include <platform/CofreSegredos.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// Keeps secrets in the user's vault while the machine setting holds only a mark. A setting is
// empty, marked or a clear value, and that state alone decides what a read does: return nothing,
// ask the vault, or go through Mover. Writes go to the vault first and to the setting second, so
// that a vault failure never costs the only copy of a value.
const QString ROTINA = QStringLiteral("Segredos");

// The value's name in the vault: the setting's key and name, in any spelling of the key.
QString NomeNoCofre(const QString& chave, const QString& nome)
{
    // Lower case and "/" bring the spellings of a key together: "SOFTWARE\Tarvel" and
    // "software/tarvel" both start with "maquina/software/tarvel/". A change to this form would
    // leave secrets already stored under names nobody asks for.
    QString k = chave.trimmed().toLower();
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("maquina/") + k + QLatin1Char('/') + nome.trimmed().toLower();
}

QString Onde(const QString& chave, const QString& nome)
{
    return chave + QLatin1Char('\\') + nome;
}

// A line of the log once per run for each setting and text: reads repeat.
void RegistrarUmaVez(const QString& passo, const QString& detalhe)
{
    static QMutex trava;
    static QSet<QString> ditos;
    {
        // The lock guards the set alone and is released before the log is written.
        QMutexLocker t(&trava);
        const QString linha = passo + QLatin1Char('|') + detalhe;
        if (ditos.contains(linha))
            return;
        ditos.insert(linha);
    }
    RegistrarLog(ROTINA, passo, detalhe);
}

// A clear value of the setting moved into the vault; the value to use in any case.
QString Mover(const QString& chave, const QString& nome, const QString& valor)
{
    const ResultadoSimples guardado = CofreSegredos()->Gravar(NomeNoCofre(chave, nome), valor);
    if (!guardado) {
        RegistrarUmaVez(QStringLiteral("Mover"),
                        Onde(chave, nome)
                            + QStringLiteral(": o valor continua nas configurações da máquina, "
                                             "pois o cofre falhou: ")
                            + guardado.Erro());
        // The setting is untouched at this point, so the caller still gets its value and the next
        // read tries the move again.
        return valor;
    }
    // When the mark cannot be written, the clear value stays and each later read comes back here,
    // which is why that case is logged once per run. A finished move does not repeat, so it is
    // logged directly.
    if (!ConfiguracoesMaquina().Gravar(chave, nome, MarcaSegredoNoCofre()))
        RegistrarUmaVez(QStringLiteral("Mover"),
                        Onde(chave, nome)
                            + QStringLiteral(": guardado no cofre do usuário, mas o valor não "
                                             "pôde ser tirado das configurações da máquina; "
                                             "troque-o por \"")
                            + MarcaSegredoNoCofre() + QStringLiteral("\"."));
    else
        RegistrarLog(ROTINA, QStringLiteral("Mover"),
                     Onde(chave, nome) + QStringLiteral(": guardado no cofre do usuário."));
    return valor;
}

}   // namespace

QString MarcaSegredoNoCofre()
{
    // Compared exactly with what the setting holds. With another text here, settings already
    // marked would pass for clear values and the old mark would be stored over the secret.
    return QStringLiteral("guardado no cofre");
}

QString LerSegredoConfigurado(const QString& chave, const QString& nome)
{
    const QString valor = ConfiguracoesMaquina().Ler(chave, nome).value_or(QString()).trimmed();
    if (valor.isEmpty())
        return {};
    if (valor != MarcaSegredoNoCofre())
        return Mover(chave, nome, valor);
    const Resultado<QString> lido = CofreSegredos()->Ler(NomeNoCofre(chave, nome));
    if (!lido) {
        RegistrarUmaVez(QStringLiteral("Ler"),
                        Onde(chave, nome) + QStringLiteral(": ") + lido.Erro());
        return {};
    }
    // An empty answer without an error means that this user's vault has no such entry, for
    // instance when another user's run moved the value and left the mark.
    if (lido.Valor().isEmpty())
        RegistrarUmaVez(QStringLiteral("Ler"),
                        Onde(chave, nome)
                            + QStringLiteral(": marcado como guardado no cofre, mas o cofre "
                                             "deste usuário não o tem; grave o valor de novo "
                                             "nas configurações da máquina."));
    return lido.Valor();
}

ResultadoSimples GravarSegredoConfigurado(const QString& chave, const QString& nome,
                                          const QString& valor)
{
    const QString limpo = valor.trimmed();
    const QString noCofre = NomeNoCofre(chave, nome);
    // A failure here returns before the setting is changed, so the setting never claims a secret
    // that the vault refused.
    const ResultadoSimples r = limpo.isEmpty() ? CofreSegredos()->Apagar(noCofre)
                                               : CofreSegredos()->Gravar(noCofre, limpo);
    if (!r)
        return r;
    if (!ConfiguracoesMaquina().Gravar(chave, nome,
                                       limpo.isEmpty() ? QString() : MarcaSegredoNoCofre()))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar as configurações da máquina (%1).")
                .arg(Onde(chave, nome)));
    return {};
}

void MoverSegredosParaOCofre(const QList<TSegredoMaquina>& segredos)
{
    for (const TSegredoMaquina& s : segredos) {
        const QString valor =
            ConfiguracoesMaquina().Ler(s.Chave, s.Nome).value_or(QString()).trimmed();
        // Empty and marked settings are passed over without asking the vault.
        if (!valor.isEmpty() && valor != MarcaSegredoNoCofre())
            Mover(s.Chave, s.Nome, valor);
    }
}
