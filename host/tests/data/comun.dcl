// Tiles shared by the test dialogs.
boton_editar : button {
  width = 16;
  fixed_width = true;
}
