#pragma once
// The names of the files the preparation writes for a taxpayer, in one place for every screen,
// printer and e-mail that makes, finds or attaches them. The e-mails attach the same files
// under the upper-case name (AnexoPreparacao).

#include <QString>

// "CA<cpf>.pdf": the presentation letter.
QString NomeCartaApresentacao(const QString& cpf);
// "CAT<cpf>.pdf": the authorisation letter.
QString NomeCartaAutorizacao(const QString& cpf);
// "PD<cpf><anoBase>M1.pdf" or "...M2.pdf": the PDF worksheet of model 1 or 2.
QString NomePlanilhaPdf(const QString& cpf, const QString& anoBase, int modelo);
// "PD<cpf><anoBase>M?.pdf": either model, as a folder filter.
QString FiltroPlanilhasPdf(const QString& cpf, const QString& anoBase);
// "PD<cpf>.xlsx": the data worksheet.
QString NomePlanilhaDados(const QString& cpf);
// The name an e-mail attaches a file under ("CA12345678909.PDF").
QString AnexoPreparacao(const QString& nome);
