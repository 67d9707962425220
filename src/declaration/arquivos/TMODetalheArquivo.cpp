// One recorded declaration file: its times and size, compared with the file's current state.

#include "TMODetalheArquivo.h"

#include <QFileInfo>

namespace {

void Acrescentar(QString& mensagem, const QString& texto)
{
    if (!mensagem.trimmed().isEmpty())
        mensagem += QLatin1Char('\r');
    mensagem += texto;
}

} // namespace

TMODetalheArquivo::TMODetalheArquivo()
{
    LimparDados();
}

void TMODetalheArquivo::LimparDados()
{
    FArquivo.clear();
    FCriacao = QDateTime();
    FModificado = QDateTime();
    FAcessado = QDateTime();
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
    LimparDados();
    FArquivo = arquivo;
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.exists())
        return;
    FCriacao = info.fileTime(QFileDevice::FileBirthTime).toUTC();
    FModificado = info.fileTime(QFileDevice::FileModificationTime).toUTC();
    FAcessado = info.fileTime(QFileDevice::FileAccessTime).toUTC();
    FTamanho = info.size();
}

bool TMODetalheArquivo::ArquivoAlterado(const TMODetalheArquivo& outro, TTipoValidacao validar,
                                        QString* mensagemDeErro)
{
    QString mensagem;
    if (mensagemDeErro)
        mensagemDeErro->clear();
    if (outro.FArquivo != FArquivo)
        return false;

    bool alterado = false;
    const bool todos = validar == TTipoValidacao::tvTodos;
    // A creation time that either side does not know never counts as a change.
    if ((todos || validar == TTipoValidacao::tvCriacao) && FCriacao.isValid()
        && outro.FCriacao.isValid() && FCriacao != outro.FCriacao) {
        alterado = true;
        Acrescentar(mensagem, QStringLiteral("Data Criação diferente!"));
    }
    if (todos || validar == TTipoValidacao::tvModificado) {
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
