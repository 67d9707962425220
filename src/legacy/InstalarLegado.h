#pragma once
// The 2019 program's services: its usage events behind the controls' event slot, its Geral.xml
// written after every save of the office parameters, and its e-mail runs sent through the
// office's own account chosen in "E-mail de Saída". Installed after the shared services. All of
// them work on the 2019 program's exercise, `exercicio`.

class TExercicio;
class TServicosPrograma;

void InstalarLegado(TServicosPrograma& servicos, const TExercicio& exercicio);
