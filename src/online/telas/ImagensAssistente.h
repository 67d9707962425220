#pragma once
// The assistant's own pictures, drawn by the program: the logo, the alert mark, the send arrow
// (and its disabled look) and the portrait of the local chat page.

#include <QImage>
#include <QPixmap>

QPixmap LogoAssistente(int lado);
QPixmap AlertaAssistente(int lado);
QPixmap EnviarAssistente(int lado, bool habilitado);
QImage RetratoAssistente();
// The local chat page and its portrait in <install root>/Complementos, written when missing;
// false when they are not there afterwards.
bool GarantirPaginaLocalAssistente();
