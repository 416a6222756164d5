#pragma once
// Which side of a threshold a weighed value has to be on (the end screen's tips weigh counted objects).
enum class AboveOrBelow { Above = 0, Below = 1 };
