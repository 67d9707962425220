#pragma once
// The secrets among the machine settings (the services' client secrets, the e-mail API's key and
// signing secret) live in the user's vault; the setting only says that one is set, with the mark
// "guardado no cofre". An installer or administrator writes the clear value into the setting;
// the program moves it into the vault of the user who runs it (at start and at any read) and
// leaves the mark in its place. An empty or absent setting is an unset secret. Values never
// reach the log.

#include <platform/Resultado.h>

#include <QList>
#include <QString>

struct TSegredoMaquina
{
    QString Chave;   // "SOFTWARE\Tarvel\TvFiscor\ServicosOnline"
    QString Nome;    // "SegredoPortal"
};

// "guardado no cofre"
QString MarcaSegredoNoCofre();

// The secret of `nome` under `chave`; empty when unset or when the vault cannot give it (logged).
QString LerSegredoConfigurado(const QString& chave, const QString& nome);

// Keeps `valor` in this user's vault and marks the setting; an empty value forgets both.
ResultadoSimples GravarSegredoConfigurado(const QString& chave, const QString& nome,
                                          const QString& valor);

// The start-up: every clear value among `segredos` moved into the vault (each move logged).
void MoverSegredosParaOCofre(const QList<TSegredoMaquina>& segredos);
