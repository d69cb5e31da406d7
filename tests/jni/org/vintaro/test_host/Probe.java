package org.vintaro.test_host;

// A host class whose JNI names need escapes: "_" in the package and "$" in the nested class.
public class Probe {
    public static void load(String library) {
        System.load(library);
    }

    public static void answerPurchase(String id) {
        Callbacks.buyItemOk(id);
    }

    public static final class Callbacks {
        public static native void buyItemOk(String id);
        public static native void buyItemFail(String id);
        public static native void onVideoCompleteCallBack(int result);
    }
}
