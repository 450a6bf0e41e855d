// The interpreter's instruction handlers, named by the opcode list (vopcodes.h) and
// gathered into its dispatch table. Each reads its operands at the frame's ip.
#pragma once

class VFrame;

void IllegalInstruction(VFrame& frame);
// arithmetic and bits (varith.cpp)
void IAdd(VFrame& frame);
void ISub(VFrame& frame);
void IMul(VFrame& frame);
void IDiv(VFrame& frame);
void IMod(VFrame& frame);
void IAnd(VFrame& frame);
void IOr(VFrame& frame);
void IXor(VFrame& frame);
void IShr(VFrame& frame);
void IShl(VFrame& frame);
void INot(VFrame& frame);
void INeg(VFrame& frame);
void ILAnd(VFrame& frame);
void ILOr(VFrame& frame);
// comparisons and branches (vcompare.cpp)
void ILess(VFrame& frame);
void IGreater(VFrame& frame);
void ILessEq(VFrame& frame);
void IGreaterEq(VFrame& frame);
void IEqual(VFrame& frame);
void INotEqual(VFrame& frame);
void IJumpIfFalse(VFrame& frame);
void ICase(VFrame& frame);
void ICaseRange(VFrame& frame);
// variables and elements (vvars.cpp)
void ILoad(VFrame& frame);
void ILoadOffset(VFrame& frame);
void IElemRead(VFrame& frame);
void IStore(VFrame& frame);
void IIncrement(VFrame& frame);
void IDecrement(VFrame& frame);
// calls, constants and the loop's own (vinterp.cpp)
void IJump(VFrame& frame);
void ICast(VFrame& frame);
void ICall(VFrame& frame);
void IReturn(VFrame& frame);
void IDrop(VFrame& frame);
void ISpawn(VFrame& frame);
void IConst(VFrame& frame);
void IString(VFrame& frame);
void IFuncRef(VFrame& frame);
void IPushLong(VFrame& frame);
void IPushFloat(VFrame& frame);
void IPushChar(VFrame& frame);
void IPushByte(VFrame& frame);
