// Builds an accounting office for the benchmarks from the project's own fixtures.

#include "GeradorEscritorio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

int Digito(const QString& digitos, int pesoInicial)
{
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i)
        soma += digitos.at(i).digitValue() * (pesoInicial - i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

void Gravar(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

}   // namespace

QString CpfGerado(int i)
{
    // Bases from 100000000 on: never a CPF of repeated digits.
    QString base = QString::number(100000000 + i * 7919);
    base = base.right(9).rightJustified(9, QLatin1Char('0'));
    const int d1 = Digito(base, 10);
    const QString com1 = base + QString::number(d1);
    return com1 + QString::number(Digito(com1, 11));
}

QString CpfGeradoPontuado(int i)
{
    const QString d = CpfGerado(i);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3)
           + QLatin1Char('-') + d.mid(9, 2);
}

QString NomeGerado(int i)
{
    return QStringLiteral("CONTRIBUINTE %1 DA SILVA").arg(i, 5, 10, QLatin1Char('0'));
}

TEscritorioGerado GerarEscritorio(const QString& pasta, int quantidade, const QString& modelo)
{
    TEscritorioGerado r;
    r.PastaPrograma = pasta + QStringLiteral("/IRPF2025");
    const QString dados = r.PastaPrograma + QStringLiteral("/aplicacao/dados");
    QFile f(modelo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray texto = f.readAll();
    static const QRegularExpression identificacao(
        QStringLiteral("<copiaIdentificador cpf=\"[^\"]*\""));
    const QString textoModelo = QString::fromUtf8(texto);

    QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<declaracoes>\n";
    for (int i = 0; i < quantidade; ++i) {
        const QString cpf = CpfGerado(i);
        const QString pontuado = CpfGeradoPontuado(i);
        QString declaracao = textoModelo;
        declaracao.replace(identificacao,
                           QStringLiteral("<copiaIdentificador cpf=\"%1\"").arg(pontuado));
        const QByteArray bytes = declaracao.toUtf8();
        const QString arquivo = dados + QLatin1Char('/') + cpf + QLatin1Char('/') + cpf
                                + QStringLiteral("-0000000000.xml");
        Gravar(arquivo, bytes);
        r.Arquivos << arquivo;
        r.Bytes += bytes.size();
        indice += QStringLiteral("  <item cpf=\"%1\" nome=\"%2\" "
                                 "numReciboTransmitido=\"0000000000\" tipoDeclaracao=\"0\" "
                                 "declaracaoRetificadora=\"0\" exercicio=\"2025\"/>\n")
                      .arg(pontuado, NomeGerado(i))
                      .toUtf8();
    }
    indice += "</declaracoes>\n";
    Gravar(dados + QStringLiteral("/idDeclaracoes.xml"), indice);
    return r;
}
