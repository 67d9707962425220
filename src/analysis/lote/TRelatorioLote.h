#pragma once
// The batch reports of the taxpayer workspace: the kinds the office ticks, the batch folder of
// each taxpayer under the chosen root and the e-mail that carries his files.

#include <network/EmailTransacional.h>
#include <platform/Resultado.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// A taxpayer handed to the batch: CPF (digits) and name.
using TContribuinteLote = QPair<QString, QString>;

// The ten boxes of the batch window. The kinds are 1 to 6 and always run in this order:
// 1 cash analysis, 2 rural activity (Brasil/Exterior), 3 asset evolution (declaration/rural),
// 4 cash-balance evolution, 5 fee evolution, 6 pending items.
struct TSelecaoLote
{
    bool AnaliseCx = false;
    bool EvolAtivRural = false;
    bool RuralBrasil = false;
    bool RuralExterior = false;
    bool SaldoPatrimonio = false;
    bool PatrimonioDeclaracao = false;
    bool PatrimonioRural = false;
    bool EvolSaldoCx = false;
    bool EvolFatura = false;
    bool Pendencia = false;

    // A kind runs when its own box or one of its sub-options is ticked.
    bool Tipo(int k) const;
    // Number of kinds ticked.
    int ContaRelatorioChecados() const;
    // Number of files a taxpayer can get (the leaf boxes ticked, at most 8).
    int QuantidadeArquivos() const;
    bool Algum() const;
    bool Todos() const;
};

namespace relatorio_lote {

// <raiz>/<CPF digits>/<exercise>/PDFs/Relatorios_Lote.
QString PastaContribuinte(const QString& raiz, const QString& cpf, const QString& exercicio);
// Creates the folder above, each level only when missing; fails with the window's message.
Resultado<QString> CriarDiretoriCPF(const QString& raiz, const QString& cpf,
                                    const QString& exercicio);
// Deletes every file directly in the folder (subfolders untouched); false when one stayed.
bool DeleteFilesDirectory(const QString& pasta);

// The file of kind 2 to 6 ("REARB", "REARE", "REP", "REPAtivRural", "REAC", "REF", "pendencias_"
// + CPF + ".PDF") in the batch folder.
QString ArquivoRelatorio(const QString& pasta, const QString& prefixo, const QString& cpf);

// "Relatórios da Elaboração ... Exercício 9998 - Ano Base 9997" with the years filled.
extern const QString ASSUNTO_PADRAO;
QString PreencherAssunto(const QString& assunto, const QString& exercicio, const QString& anoBase);

// <install root>/Modelos/EmailRelLote.htm.
QString ArquivoModeloEmail();
// Writes the default template (Windows-1252, CR LF) when the file is missing; an existing one
// is never touched.
ResultadoSimples CriarModeloEmail(const QString& arquivo);
// The body of a taxpayer's e-mail: the template with the years of the exercise `exercicio` (its
// base year the one before) and the office filled; empty when there is no template.
Resultado<QString> CorpoEmail(const QString& arquivo, const QString& exercicio);

// The attachments of one taxpayer: his files as they are, or, compacted, one
// "Relatorios<CPF>.zip" in his folder holding them all.
Resultado<QStringList> AnexosEmail(const QString& pasta, const QString& cpf,
                                   const QStringList& arquivos, bool compactar);

// One taxpayer's e-mail.
struct TMensagemLote
{
    QString Assunto;
    QString NomeRemetente;   // the sender's name; the no-reply address is added
    QString Corpo;
    QString NomeContribuinte;
    QString EmailContribuinte;
    QStringList Anexos;
};

using TEnviarEmail = std::function<ResultadoEmail(
    const QString& assunto, const QString& remetente, const QString& mensagemHtml,
    const QString& destinatario, const QStringList& anexosBase64,
    const QStringList& anexosCaminhos)>;

// Reads each attachment whole into Base64 and posts the message; a file that cannot be read
// fails before anything is sent.
ResultadoEmail EnviarMensagem(const TMensagemLote& m, const TEnviarEmail& enviar = EnviarEmail);

}   // namespace relatorio_lote
