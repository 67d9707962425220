#pragma once
// The presets of the e-mail providers that the account set-up offers, from the data folder's
// TabelasBase/ProvedoresEmail.txt (Windows-1252): "[Name]" starts a provider, then one
// "key: value" line per setting.

#include <platform/Resultado.h>

#include <QList>
#include <QString>

#include <optional>

class TEmailConta;
class TExercicio;

// One provider's settings; a key its preset does not carry stays empty.
struct TProvedorEmail
{
    QString Nome;
    std::optional<QString> Servidor;
    std::optional<QString> Porta;
    std::optional<bool> SSL;
    std::optional<bool> TLS;
    std::optional<bool> RequerAutenticacao;
    std::optional<bool> RequerLoginPOP3;
    std::optional<QString> ServidorPOP;
    std::optional<QString> PortaPOP;
    std::optional<bool> SSLPOP;
    std::optional<bool> TLSPOP;

    // The preset over the account's servers: the keys it carries replace the fields; the
    // incoming encryption starts from none.
    void Aplicar(TEmailConta& conta) const;
};

// <exercise's data folder>/TabelasBase/ProvedoresEmail.txt.
QString ArquivoProvedoresEmail(const TExercicio& exercicio);
// Copies the presets the program ships to that file when it is missing.
ResultadoSimples InstalarProvedoresEmail(const TExercicio& exercicio);
// Every preset of the file, in file order, the last line included. An unreadable file:
// "Arquivo de provedores de e-mail não encontrado.".
Resultado<QList<TProvedorEmail>> LerProvedoresEmail(const QString& arquivo);
// What the account set-up offers: the file's presets, copied there from the program's own when
// it is missing; when the file can still not be read, the program's own presets, with the
// reason in `aviso` (empty when all went well).
Resultado<QList<TProvedorEmail>> CarregarProvedoresEmail(const TExercicio& exercicio,
                                                         QString& aviso);
// The same from the text of such a file.
QList<TProvedorEmail> InterpretarProvedoresEmail(const QString& texto);
