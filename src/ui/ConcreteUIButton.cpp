#include "ui/ConcreteUIButton.hpp"
