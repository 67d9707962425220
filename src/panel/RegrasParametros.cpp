// The rules of the office's settings boxes, the logo and the colour-scheme files.

#include "RegrasParametros.h"

#include <common/Documentos.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

std::optional<QString> TelefoneAoSair(const QString& texto)
{
    const qsizetype n = texto.size();
    if (n == 0)
        return texto;
    if (n == 11)
        return QStringLiteral("(%1) %2-%3").arg(texto.mid(0, 2), texto.mid(2, 5), texto.mid(7, 4));
    if (n == 10)
        return QStringLiteral("(%1)  %2-%3")
            .arg(texto.mid(0, 2), texto.mid(2, 4), texto.mid(6, 4));
    if (n < 10 || n > 16)
        return std::nullopt;
    return texto;
}

std::optional<QString> CepAoSair(const QString& texto)
{
    QString semTraco = texto;
    semTraco.remove(u'-');
    bool numero = false;
    (QStringLiteral("0") + semTraco.trimmed()).toLongLong(&numero);
    if (!numero)
        return std::nullopt;
    if (texto.isEmpty())
        return texto;
    QString r = texto.trimmed();
    if (r.size() == 8 && !r.contains(u'-'))
        r = r.left(5) + u'-' + r.mid(5, 3);
    if (r.size() != 9)
        return std::nullopt;
    return r;
}

QString PadraoCnpj(const QString& d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-'
           + d.mid(12, 2);
}

TIdentificacaoEscritorio IdentificacaoEscritorio(const QString& armazenado)
{
    const QString completo = RemoverPontoTraco(armazenado);
    QString numero = completo;
    if (numero.size() > 11 && numero.startsWith(QStringLiteral("000"))) {
        numero = numero.mid(3);
        if (!ValidaDocumento(numero, TipoDocumento::Cpf))
            numero = completo;
    }
    TIdentificacaoEscritorio r;
    r.FFisica = numero.size() == 11;
    if (numero.isEmpty())
        return r;
    r.FNumero = r.FFisica ? numero.mid(0, 3) + u'.' + numero.mid(3, 3) + u'.' + numero.mid(6, 3)
                                + u'-' + numero.mid(9, 2)
                          : PadraoCnpj(numero);
    return r;
}

Resultado<bool> DimensaoImagemValida(const QString& arquivo)
{
    QImageReader leitor(arquivo, "jpeg");
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid()) {
        const QString erro = leitor.errorString();
        return Resultado<bool>::Falha(erro.isEmpty() ? QStringLiteral("Arquivo JPG inválido.")
                                                     : erro);
    }
    return tamanho.width() <= LOGO_LARGURA_MAXIMA && tamanho.height() <= LOGO_ALTURA_MAXIMA;
}

Resultado<QString> CopiarLogo(const QString& origem)
{
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QString>::Falha(f.errorString());
    const QByteArray bytes = f.readAll();
    f.close();
    const QString destino = QDir(RaizInstalacao()).filePath(QFileInfo(origem).fileName());
    if (QFileInfo(destino).canonicalFilePath() == QFileInfo(origem).canonicalFilePath())
        return destino;   // already the copy in the install root
    const ResultadoSimples r = GravarArquivoAtomico(destino, bytes);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    return destino;
}

bool NomeEsquemaValido(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || n.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : n) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

QString PastaEsquemas()
{
    return QDir(DIR_P()).filePath(QStringLiteral("Esquemas"));
}

QString ArquivoEsquema(const QString& nome)
{
    QString caminho = QDir(PastaEsquemas()).filePath(nome.trimmed());
    if (!caminho.contains(QStringLiteral(".xml")))
        caminho += QStringLiteral(".xml");
    return caminho;
}
