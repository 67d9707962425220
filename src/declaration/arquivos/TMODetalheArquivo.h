#pragma once
// One declaration file with the file times seen when it was recorded and the object loaded from
// it, so that a later load can tell whether the file changed since.

#include <QDateTime>
#include <QString>

#include <cstdint>

class TMOBase;
struct TTemposArquivo;

// Which times a comparison looks at. The last-access time is recorded but never decides that a
// file changed: merely reading a file moves it.
enum class TTipoValidacao
{
    tvTodos = 0,
    tvCriacao = 1,
    tvAcesso = 2,
    tvModificado = 3
};

class TMODetalheArquivo
{
public:
    TMODetalheArquivo();

    // Empty path, unknown times, size -1; the attached object stays.
    void LimparDados();
    // Copies the path, the times and the size; the attached object is not copied.
    void Assign(const TMODetalheArquivo& origem);

    const QString& Arquivo() const { return FArquivo; }
    // Clears the detail, keeps the path and, when the file exists, reads its times and size.
    void SetArquivo(const QString& arquivo);
    // The same with times already read from the file system (one call per file).
    void SetArquivo(const QString& arquivo, const TTemposArquivo& tempos);

    // Times in UTC. Creation is invalid where the file system does not keep it.
    QDateTime Criacao() const { return DataHora(FCriacao); }
    QDateTime Modificado() const { return DataHora(FModificado); }
    QDateTime Acessado() const { return DataHora(FAcessado); }
    qint64 Tamanho() const { return FTamanho; }

    TMOBase* GetMOObjeto() const { return FMOObjeto; }
    void SetMOObjeto(TMOBase* objeto) { FMOObjeto = objeto; }

    // Compares this detail with `outro` (normally the file's current state). False without any
    // change when the paths differ (letter case counts). Otherwise true when, for the kind asked:
    // both creation times are known and differ ("Data Criação diferente!"), or the last-write
    // time differs ("Data Modificação diferente!"), or else the size ("Tamanho diferente!"); the
    // messages are joined by a carriage return. Then this detail takes the other's path, times
    // and size, so the next comparison starts from the state just seen.
    bool ArquivoAlterado(const TMODetalheArquivo& outro,
                         TTipoValidacao validar = TTipoValidacao::tvTodos,
                         QString* mensagemDeErro = nullptr);
    // The same question against times just read, without building a detail: true when the
    // last-write time, the size or a known creation time differ. The detail then keeps them.
    bool AtualizarSeAlterado(const TTemposArquivo& tempos);

private:
    // Nanoseconds since 1970 UTC, 0 when unknown: compared as numbers, never as local times.
    static QDateTime DataHora(std::int64_t ns);

    std::int64_t FCriacao = 0;
    std::int64_t FModificado = 0;
    std::int64_t FAcessado = 0;
    qint64 FTamanho = -1;
    QString FArquivo;
    TMOBase* FMOObjeto = nullptr;   // not owned
};
