/*
 * Hands the command line to qm::run and exits with its result.
 */
#include "run.hpp"

int main(int argc, char** argv) { return qm::run(argc, argv); }
