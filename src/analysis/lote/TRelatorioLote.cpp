// The batch reports of the taxpayer workspace: kinds, folders and e-mail.

#include "TRelatorioLote.h"

#include <common/ArquivoZip.h>
#include <common/ModelosDocumento.h>
#include <common/TModeloEmail.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TSelecaoLote::Tipo(int k) const
{
    switch (k) {
    case 1: return AnaliseCx;
    case 2: return EvolAtivRural || RuralBrasil || RuralExterior;
    case 3: return SaldoPatrimonio || PatrimonioDeclaracao || PatrimonioRural;
    case 4: return EvolSaldoCx;
    case 5: return EvolFatura;
    case 6: return Pendencia;
    default: return false;
    }
}

int TSelecaoLote::ContaRelatorioChecados() const
{
    int n = 0;
    for (int k = 1; k <= 6; ++k)
        n += Tipo(k) ? 1 : 0;
    return n;
}

int TSelecaoLote::QuantidadeArquivos() const
{
    int n = 0;
    for (bool b : {AnaliseCx, RuralBrasil, RuralExterior, PatrimonioDeclaracao, PatrimonioRural,
                   EvolSaldoCx, EvolFatura, Pendencia})
        n += b ? 1 : 0;
    return n;
}

bool TSelecaoLote::Algum() const
{
    return AnaliseCx || EvolAtivRural || RuralBrasil || RuralExterior || SaldoPatrimonio
           || PatrimonioDeclaracao || PatrimonioRural || EvolSaldoCx || EvolFatura || Pendencia;
}

bool TSelecaoLote::Todos() const
{
    return AnaliseCx && EvolAtivRural && RuralBrasil && RuralExterior && SaldoPatrimonio
           && PatrimonioDeclaracao && PatrimonioRural && EvolSaldoCx && EvolFatura && Pendencia;
}

namespace relatorio_lote {

namespace {

QString SoDigitos(const QString& cpf)
{
    QString d = cpf;
    d.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return d;
}

}   // namespace

const QString ASSUNTO_PADRAO = QStringLiteral(
    "Relatórios da Elaboração da Declaração do Imposto de Renda do Exercício 9998 - Ano Base 9997");

QString PastaContribuinte(const QString& raiz, const QString& cpf, const QString& exercicio)
{
    return QDir(raiz).filePath(SoDigitos(cpf) + QLatin1Char('/') + exercicio
                               + QStringLiteral("/PDFs/Relatorios_Lote"));
}

Resultado<QString> CriarDiretoriCPF(const QString& raiz, const QString& cpf,
                                    const QString& exercicio)
{
    const QString pasta = PastaContribuinte(raiz, cpf, exercicio);
    const QString erro = QStringLiteral("Não foi possível criar pasta para o CPF ") + cpf
                         + QStringLiteral(", verifique se tem permissão de criação.");
    if (QFileInfo(pasta).isDir())
        return pasta;
    QString caminho = QDir(raiz).filePath(SoDigitos(cpf));
    for (const QString& parte : {QString(), QString(exercicio), QStringLiteral("PDFs"),
                                 QStringLiteral("Relatorios_Lote")}) {
        if (!parte.isEmpty())
            caminho = QDir(caminho).filePath(parte);
        const QFileInfo f(caminho);
        if (f.isDir())
            continue;
        // A file in the way, or a folder the user may not create.
        if (f.exists() || !QDir().mkdir(caminho))
            return Resultado<QString>::Falha(erro);
    }
    return pasta;
}

bool DeleteFilesDirectory(const QString& pasta)
{
    bool todos = true;
    const QDir d(pasta);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        todos = QFile::remove(d.filePath(nome)) && todos;
    return todos;
}

QString ArquivoRelatorio(const QString& pasta, const QString& prefixo, const QString& cpf)
{
    return QDir(pasta).filePath(prefixo + SoDigitos(cpf) + QStringLiteral(".PDF"));
}

QString PreencherAssunto(const QString& assunto, const QString& exercicio, const QString& anoBase)
{
    QString a = assunto;
    a.replace(QStringLiteral("9998"), exercicio, Qt::CaseInsensitive);
    a.replace(QStringLiteral("9997"), anoBase, Qt::CaseInsensitive);
    return a;
}

QString ArquivoModeloEmail()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/EmailRelLote.htm"));
}

ResultadoSimples CriarModeloEmail(const QString& arquivo)
{
    if (QFileInfo::exists(arquivo))
        return {};
    const QString br = QStringLiteral("<br>");
    QStringList l{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>EmailRecibo.htm</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        br,
        br,
        QStringLiteral("<p style=\"font-family: serif; margin: 12px; font-size: 12pt;\">Prezado "
                       "cliente,</p>"),
        QStringLiteral("<div>&nbsp;</div>"),
        QStringLiteral("<p>&nbsp;</p>"),
        br,
        QStringLiteral("<p style=\"font-family:serif; margin: 8px; font-size: 12pt;\">Estamos "
                       "enviando anexo o(s) Relatório(s) referente a sua Elaboração da "
                       "Declaração de Imposto de Renda - Pessoa Física, Ano-Calendário "
                       "$ANO_BASE, Exercício $ANO_EXERCICIO.</p>"),
        QStringLiteral("<p>&nbsp;</p>"),
        br,
        br,
        br,
        br,
        br,
        QStringLiteral(
            "<p style=\"font-family: serif; margin: 5px; font-size: 12pt;\">Atenciosamente,</p>"),
        QStringLiteral(
            "<p style=\"font-family: serif; margin: 5px; font-size: 12pt;\">$EMITENTE</p>"),
        QStringLiteral("<p>&nbsp;</p>"),
        br,
        br,
        br,
        QStringLiteral("<p style=\"font-size: 8pt;\">Tarvel Fiscor</p>"),
        br,
        QStringLiteral("<p style=\"font-size: 12pt;\">Esta mensagem e quaisquer arquivos "
                       "transmitidos com ela foram direcionados somente aos destinatários "
                       "relacionados e podem conter informações confidenciais. Caso tenha "
                       "recebido este e-mail por engano,\rpor favor comunique o remetente "
                       "imediatamente e a seguir apague a mensagem.</p>"),
        QStringLiteral("<p style=\"color: red; font-size: 7pt;\">Antes de imprimir pense no seu "
                       "compromisso com o meio ambiente, se possível leia somente na tela.</p>"),
    };
    const QString texto = l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar a pasta %1.")
                .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())));
    return GravarArquivoAtomico(arquivo, CodificarCp1252(texto));
}

Resultado<QString> CorpoEmail(const QString& arquivo, const QString& exercicio)
{
    const TModeloEmail modelo = TModeloEmail::Ler(arquivo);
    if (!modelo.Existe)
        return QString();
    return TrocaAnosDocto(modelo.Texto, exercicio,
                          QString::number(exercicio.trimmed().toInt() - 1));
}

Resultado<QStringList> AnexosEmail(const QString& pasta, const QString& cpf,
                                   const QStringList& arquivos, bool compactar)
{
    QStringList existentes;
    for (const QString& a : arquivos)
        if (QFileInfo::exists(a))
            existentes << a;
    if (!compactar || existentes.isEmpty())
        return existentes;
    const QString zip = QDir(pasta).filePath(QStringLiteral("Relatorios") + SoDigitos(cpf)
                                             + QStringLiteral(".zip"));
    const ResultadoSimples r = GravarZip(zip, existentes);
    if (!r.Ok())
        return Resultado<QStringList>::Falha(r.Erro());
    return QStringList{zip};
}

ResultadoEmail EnviarMensagem(const TMensagemLote& m, const TEnviarEmail& enviar)
{
    QStringList base64;
    for (const QString& a : m.Anexos) {
        QFile f(a);
        if (!f.open(QIODevice::ReadOnly))
            return ResultadoEmail::Falha(QStringLiteral("Não foi possível ler o arquivo %1: %2.")
                                             .arg(QDir::toNativeSeparators(a), f.errorString()));
        base64 << QString::fromLatin1(f.readAll().toBase64());
    }
    const QString destinatario = NomeExibicaoEmail(m.NomeContribuinte) + QStringLiteral(" <")
                                 + m.EmailContribuinte.trimmed() + QLatin1Char('>');
    return enviar(m.Assunto, RemetenteEmail(NomeExibicaoEmail(m.NomeRemetente)), m.Corpo,
                  destinatario, base64, m.Anexos);
}

}   // namespace relatorio_lote
