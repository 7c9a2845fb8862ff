#pragma once
// The tunnel model's questions answered through the host: its failures end
// the command with the catalogue's text, its data files go through the
// plug-in's table of open files and usage record (a file that cannot be
// opened is given back with its reason, which the commands show), and its
// folders are the installation's.
namespace galerix {

// Installs the answers into the model (done once, when the toolkit is loaded).
void conectaModelo();

}  // namespace galerix
