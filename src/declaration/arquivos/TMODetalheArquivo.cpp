// One recorded declaration file: its times and size, compared with the file's current state.

#include "TMODetalheArquivo.h"

#include <platform/TemposArquivo.h>

namespace {

// Keeps the name, times and size of one file and tells whether they differ from another record or
// from freshly read times. Both comparisons then take over the new values, so a change is reported
// once and the next call compares with the state just seen. Unknown times are 0 and an unknown
// size is -1.
void Acrescentar(QString& mensagem, const QString& texto)
{
    if (!mensagem.trimmed().isEmpty())
        mensagem += QLatin1Char('\r');
    mensagem += texto;
}

}   // namespace

TMODetalheArquivo::TMODetalheArquivo()
{
    LimparDados();
}

QDateTime TMODetalheArquivo::DataHora(std::int64_t ns)
{
    if (ns == 0)
        return QDateTime();
    // Nanoseconds become milliseconds and the rest is cut off: 1500000000 ns gives 1500 ms, 1.5
    // seconds after the epoch.
    return QDateTime::fromMSecsSinceEpoch(ns / 1000000, Qt::UTC);
}

void TMODetalheArquivo::LimparDados()
{
    FArquivo.clear();
    FCriacao = 0;
    FModificado = 0;
    FAcessado = 0;
    // An empty file has size 0, so -1 keeps "no file" apart from it.
    FTamanho = -1;
}

void TMODetalheArquivo::Assign(const TMODetalheArquivo& origem)
{
    FArquivo = origem.FArquivo;
    FCriacao = origem.FCriacao;
    FModificado = origem.FModificado;
    FAcessado = origem.FAcessado;
    FTamanho = origem.FTamanho;
}

void TMODetalheArquivo::SetArquivo(const QString& arquivo)
{
    SetArquivo(arquivo, LerTemposArquivo(arquivo));
}

void TMODetalheArquivo::SetArquivo(const QString& arquivo, const TTemposArquivo& tempos)
{
    // Clearing first means a file that doesn't exist keeps its name but none of the previous
    // file's times or size.
    LimparDados();
    FArquivo = arquivo;
    if (arquivo.isEmpty() || !tempos.Existe)
        return;
    FCriacao = tempos.Criacao;
    FModificado = tempos.Modificacao;
    FAcessado = tempos.Acesso;
    FTamanho = tempos.Tamanho;
}

bool TMODetalheArquivo::ArquivoAlterado(const TMODetalheArquivo& outro, TTipoValidacao validar,
                                        QString* mensagemDeErro)
{
    QString mensagem;
    if (mensagemDeErro)
        mensagemDeErro->clear();
    // Records of different files are not compared: the answer is false and this record stays as it
    // was, without taking over the other.
    if (outro.FArquivo != FArquivo)
        return false;

    bool alterado = false;
    const bool todos = validar == TTipoValidacao::tvTodos;
    // A creation time that either side does not know never counts as a change.
    if ((todos || validar == TTipoValidacao::tvCriacao) && FCriacao != 0 && outro.FCriacao != 0
        && FCriacao != outro.FCriacao) {
        alterado = true;
        Acrescentar(mensagem, QStringLiteral("Data Criação diferente!"));
    }
    if (todos || validar == TTipoValidacao::tvModificado) {
        // The size is examined only when the modification times agree, so at most one of these two
        // messages is added.
        if (FModificado != outro.FModificado) {
            alterado = true;
            Acrescentar(mensagem, QStringLiteral("Data Modificação diferente!"));
        } else if (FTamanho != outro.FTamanho) {
            alterado = true;
            // Rewritten within one clock tick of a coarse file system: the size still shows it.
            Acrescentar(mensagem, QStringLiteral("Tamanho diferente!"));
        }
    }
    // tvAcesso: the access time moves whenever the file is read, so it decides nothing.

    Assign(outro);
    if (mensagemDeErro)
        *mensagemDeErro = mensagem;
    return alterado;
}

bool TMODetalheArquivo::AtualizarSeAlterado(const TTemposArquivo& tempos)
{
    // A file that has disappeared reads as 0, 0 and -1, so a record holding a real size reports a
    // change.
    const std::int64_t criacao = tempos.Existe ? tempos.Criacao : 0;
    const std::int64_t modificado = tempos.Existe ? tempos.Modificacao : 0;
    const qint64 tamanho = tempos.Existe ? tempos.Tamanho : -1;
    const bool alterado = (FCriacao != 0 && criacao != 0 && FCriacao != criacao)
                          || FModificado != modificado || FTamanho != tamanho;
    // The old values may be overwritten only now, after the comparison has used them.
    FCriacao = criacao;
    FModificado = modificado;
    FAcessado = tempos.Existe ? tempos.Acesso : 0;
    FTamanho = tamanho;
    return alterado;
}
