#pragma once
// The file changes of one officialization or undo, each remembered with what stood there
// before, so that a failing step puts every touched file and folder back byte for byte.

#include <analysis/TDesfazerSeparacao.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TDiarioArquivos
{
public:
    explicit TDiarioArquivos(TOperacoesArquivoDesfazer operacoes);
    ~TDiarioArquivos() = default;
    TDiarioArquivos(const TDiarioArquivos&) = delete;
    TDiarioArquivos& operator=(const TDiarioArquivos&) = delete;

    // The bytes over the file: a temporary file beside it, read back and compared, then renamed
    // over it.
    ResultadoSimples Gravar(const QString& alvo, const QByteArray& bytes);
    // The source's bytes over the target, the same way.
    ResultadoSimples Copiar(const QString& origem, const QString& alvo);
    ResultadoSimples Remover(const QString& arquivo);
    // Removes the folder when nothing is left in it (a folder with files stays, no failure).
    ResultadoSimples RemoverPastaVazia(const QString& pasta);
    // Creates the folder and every missing level above it.
    ResultadoSimples CriarPasta(const QString& pasta);
    // Renames a file to a name that does not exist yet.
    ResultadoSimples Renomear(const QString& de, const QString& para);
    // Remembers the file as it stands before something outside changes it.
    void Lembrar(const QString& arquivo);

    // Puts everything back, last change first; what cannot be put back is logged.
    void Reverter();
    // The changes stay.
    void Esquecer() { FPassos.clear(); }

    static std::optional<QByteArray> Ler(const QString& arquivo);

private:
    struct TPasso
    {
        enum ETipo
        {
            Arquivo,
            PastaCriada,
            PastaRemovida,
            Renomeado
        };
        ETipo Tipo = Arquivo;
        QString Caminho;
        QString Outro;                     // the former name of a renamed file
        std::optional<QByteArray> Antes;   // what the file held (none: it did not exist)
    };

    TOperacoesArquivoDesfazer FOp;
    QList<TPasso> FPassos;
};
